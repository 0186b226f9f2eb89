#pragma once
// The arsenal screen: a scrolling list of weapon cards and a close button. The cards' presses are forwarded
// only while the screen is shown.
#include <vector>

#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/UIView.h"

class ArsenalItem;
class Button;
class RectTransform;
class WeaponData;

class ArsenalView final : public UIView {
public:
    void DeclareFields(Fields& aFields) override;

    ArsenalView& Show(bool aInstant);
    ArsenalView& Hide(bool aInstant);
    ArsenalItem* SpawnArsenalItem(WeaponData* aWeaponData, int aLevel);

    OwnedEvent<ArsenalView, WeaponData*> EventSelect;
    OwnedEvent<ArsenalView> EventClose;

    Ref<Button> closeButton;
    Ref<ArsenalItem> arsenalItemTemplate;
    Ref<RectTransform> arsenalItemsContainer;
    std::vector<Ref<ArsenalItem>> arsenalItems;

private:
    void AddHandlers();
    void RemoveHandlers();
    void OnSelect(WeaponData* aWeapon) { EventSelect.Invoke(aWeapon); }
    void OnClose() { EventClose.Invoke(); }

    bool _handlers = false;
    // Each drops its connection with this component.
    Subscriptions _itemSubs;  // one per item row
    Subscription _subOnClick;
};
