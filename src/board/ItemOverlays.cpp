/*
 * Turns changes of an item's state into overlay swaps and picture colours. Each initialisation of
 * the Item is compared with the last remembered state; a real change sends the current overlay out
 * first, and the callback of that animation shows the new state. A change counter ties each
 * callback to the change that started it.
 */
#include "board/ItemOverlays.h"

#include "board/BoardFeedback.h"
#include "board/Item.h"
#include "board/VisualTheme.h"
#include "board/theme/ItemOverlay.h"
#include "platform/Instantiate.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

OverlayName ItemOverlays::OverlayOf(ItemState aState)
{
    if (aState == ItemState::Frozen) return OverlayName::Frozen;
    if (aState == ItemState::Locked) return OverlayName::Locked;
    return OverlayName::None;
}

ItemOverlay* ItemOverlays::activeOverlay() const { return _activeOverlay.Get(); }

void ItemOverlays::Awake()
{
    _item = GetComponent<Item>();
    // The state found on waking counts as already shown, so an initialisation with the same state
    // does nothing.
    if (const Item* item = _item.Get()) _lastOverlayName = OverlayOf(item->itemState);
    _activeOverlay = gameObject().GetComponentInChildren<ItemOverlay>(true);
}

void ItemOverlays::OnEnable()
{
    if (Item* item = _item.Get())
        _subEventInitialize = item->EventInitialize.Connect(this, &ItemOverlays::OnInitialize);
}

void ItemOverlays::OnDisable()
{
    _subEventInitialize.Reset();
}

void ItemOverlays::OnInitialize()
{
    const Item* item = _item.Get();
    if (!item) return;
    const OverlayName name = OverlayOf(item->itemState);
    if (name == _lastOverlayName) return;
    const OverlayName previous = _lastOverlayName;
    // Remembered now: a second initialisation while the old overlay fades out is no change.
    _lastOverlayName = name;
    const int change = ++_change;
    ItemOverlay* old = _activeOverlay.Get();
    // Let go before the hide starts, so a change arriving meanwhile finds no overlay and shows its
    // state at once.
    _activeOverlay = nullptr;
    if (!old) {
        ShowState(name, previous);
        return;
    }
    Ref<ItemOverlays> self(this);
    old->HideAndDestroy(false, [self, change, name, previous] {
        ItemOverlays* overlays = self.Get();
        // From Frozen to Locked (change 1) and on to Active (change 2) during the fade: change 2
        // shows at once, and the late callback of change 1 finds 1 != 2 and does nothing.
        if (overlays && overlays->_change == change) overlays->ShowState(name, previous);
    });
}

void ItemOverlays::ShowState(OverlayName aName, OverlayName aPrevious)
{
    Item* item = _item.Get();
    if (!item) return;
    const VisualTheme* theme = VisualTheme::Active();
    if (const ItemOverlay* prototype = theme && aName != OverlayName::None ? theme->GetOverlay(aName) : nullptr)
        _activeOverlay = &Instantiate(*prototype, &gameObject());
    // A locked item's picture is invisible but still hit by the pointer: it takes a merge by drag.
    if (Image* image = item->image.Get()) {
        // White also undoes an earlier frozen tint or the zero alpha of a locked picture.
        image->color = aName == OverlayName::Frozen && theme ? theme->frozenObjectColor : Color::white;
        if (aName == OverlayName::Locked) image->color.a = 0.0f;
    }
    if (aPrevious == OverlayName::Locked) BoardFeedback::Unlock(transform());
}
