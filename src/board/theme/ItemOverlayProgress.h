#pragma once
// Shows an overlay's progress as the fill of one of its images (the recharge ring).
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Image;
class ItemOverlay;

class ItemOverlayProgress final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> progressImage;

private:
    void OnUpdateProgress(float aValue);

    Ref<ItemOverlay> _overlay;
    // Each drops its connection with this component.
    Subscription _subEventUpdateProgress;
};
