#pragma once
// The ears of the scene: positioned sounds fade with their distance to the enabled listener.
#include "platform/Component.h"

class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The most recently enabled listener, or null.
    static AudioListener* Current();
};
