#pragma once
// Puts its overlay up when the overlay is shown.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class ItemOverlay;

class ItemOverlayShow final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShow(bool aInstant);

    Ref<ItemOverlay> _overlay;
    // Each drops its connection with this component.
    Subscription _subEventShow;
};
