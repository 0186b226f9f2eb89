#pragma once
// Shows an item's state with the theme's overlays: the frozen or locked overlay over it, the picture hidden
// while locked and tinted while frozen, and the theme's unlock accent when it leaves the locked state. The
// old overlay goes out with its animation before the new one comes in.
#include "board/AnimationName.h"
#include "board/ItemState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Item;
class ItemOverlay;

class ItemOverlays final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static OverlayName OverlayOf(ItemState aState);
    OverlayName lastOverlayName() const { return _lastOverlayName; }
    ItemOverlay* activeOverlay() const;

private:
    void OnInitialize();
    void ShowState(OverlayName aName, OverlayName aPrevious);

    Ref<Item> _item;
    Ref<ItemOverlay> _activeOverlay;
    OverlayName _lastOverlayName = OverlayName::None;
    // Bumped on every change, so a change whose old overlay is still on its way out gives way to a newer one.
    int _change = 0;
    // Each drops its connection with this component.
    Subscription _subEventInitialize;
};
