#pragma once
// Takes its overlay down when the overlay is hidden: through the exit animation unless the hide is instant,
// then deactivated (or destroyed when asked) and the caller told.
#include "board/theme/IOverlayAnimation.h"
#include "board/theme/ItemOverlay.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class ItemOverlayHide final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    IOverlayAnimation* overlayAnimation = nullptr;

private:
    void OnHide(bool aInstant, bool aDestroy, ItemOverlay::Callback aDone);

    Ref<ItemOverlay> _overlay;
    // Each drops its connection with this component.
    Subscription _subEventHide;
};
