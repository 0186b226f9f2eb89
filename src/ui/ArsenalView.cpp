/*
 * Spawns weapon cards from a template and passes their presses, and the close button's, on as the
 * view's own events. Show connects the handlers before the view appears and Hide removes them
 * before it goes, so a press during the hiding animation is not forwarded.
 */
#include "ui/ArsenalView.h"

#include "platform/Instantiate.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/ArsenalItem.h"

void ArsenalView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("closeButton", closeButton)
        .Authored("arsenalItemTemplate", arsenalItemTemplate)
        .Authored("arsenalItemsContainer", arsenalItemsContainer);
}

ArsenalView& ArsenalView::Show(bool aInstant)
{
    AddHandlers();
    ShowView(aInstant);
    return *this;
}

ArsenalView& ArsenalView::Hide(bool aInstant)
{
    RemoveHandlers();
    HideView(aInstant);
    return *this;
}

void ArsenalView::AddHandlers()
{
    // Repeated calls to Show must not connect twice, or one press would be reported twice.
    if (_handlers) return;
    _handlers = true;
    if (Button* b = closeButton.Get()) _subOnClick = b->onClick.Connect(this, &ArsenalView::OnClose);
    for (const Ref<ArsenalItem>& r : arsenalItems)
        if (ArsenalItem* item = r.Get()) _itemSubs += item->EventSelect.Connect(this, &ArsenalView::OnSelect);
}

void ArsenalView::RemoveHandlers()
{
    if (!_handlers) return;
    _handlers = false;
    _subOnClick.Reset();
    _itemSubs.Clear();
}

ArsenalItem* ArsenalView::SpawnArsenalItem(WeaponData* aWeaponData, int aLevel)
{
    const ArsenalItem* prototype = arsenalItemTemplate.Get();
    RectTransform* container = arsenalItemsContainer.Get();
    // Without a template or a container nothing is created, and the caller gets null.
    if (!prototype || !container) return nullptr;
    ArsenalItem& item = Instantiate(*prototype, &container->gameObject());
    // The template may be switched off in the scene, so the copy is switched on explicitly.
    item.gameObject().SetActive(true);
    item.Init(aWeaponData, aLevel);
    arsenalItems.emplace_back(&item);
    // A card added while the screen is shown is connected here; otherwise AddHandlers finds it in
    // arsenalItems at the next Show.
    if (_handlers) _itemSubs += item.EventSelect.Connect(this, &ArsenalView::OnSelect);
    return &item;
}
