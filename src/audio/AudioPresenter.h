#pragma once
// Marks the scene's audio listener for the scene's content; it does nothing by itself.
#include "platform/AudioListener.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class AudioPresenter final : public Component {
public:
    Ref<::AudioListener> AudioListener;

    void DeclareFields(Fields& aFields) override { aFields.Authored("AudioListener", AudioListener); }
};
