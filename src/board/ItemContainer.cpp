/*
 * Turns taps on a container item into spawns and dresses the item with the theme's overlay and
 * effect. The first click only sets the selected flag; later clicks raise the item's
 * container-used event and then hand the item to the merge master. The board's selection event
 * clears the flag once another cell, or none, is selected. Injection happens in Awake because
 * OnEnable needs the board to subscribe to it.
 */
#include "board/ItemContainer.h"

#include "board/ActionCommit.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/MergeMaster.h"
#include "board/VisualTheme.h"
#include "core/KeshInject.h"
#include "board/theme/ItemOverlay.h"
#include "platform/Instantiate.h"
#include "platform/ParticleSystem.h"

void ItemContainer::DeclareFields(Fields& aFields) { aFields.Injected(_mergeBoard).Injected(_mergeMaster); }

void ItemContainer::Awake()
{
    KeshInject::InjectMono(*this);
    _item = GetComponent<Item>();
}

ItemOverlay* ItemContainer::overlay() const { return _overlay.Get(); }

ParticleSystem* ItemContainer::effect() const { return _effect.Get(); }

void ItemContainer::OnEnable()
{
    if (Item* item = _item.Get()) {
        _subEventInitialize = item->EventInitialize.Connect(this, &ItemContainer::OnInitialize);
        _subEventClick = item->EventClick.Connect(this, &ItemContainer::OnClick);
    }
    if (MergeBoard* board = _mergeBoard.Get()) {
        _subEventSelectionChanged = board->EventSelectionChanged.Connect(this, &ItemContainer::OnSelectionChanged);
        _subscribedToBoard = true;
    }
}

void ItemContainer::OnDisable()
{
    _subEventInitialize.Reset();
    _subEventClick.Reset();
    if (MergeBoard* board = _mergeBoard.Get(); board && _subscribedToBoard)
        _subEventSelectionChanged.Reset();
    _subscribedToBoard = false;
}

void ItemContainer::OnInitialize()
{
    const Item* item = _item.Get();
    if (!item || !item->isContainer()) {
        Destroy(*this);
        return;
    }
    // An item that is not active gets no decoration yet; a later initialisation in the active
    // state adds it.
    if (item->itemState != ItemState::Active) return;
    const VisualTheme* theme = VisualTheme::Active();
    if (!theme) return;
    // Every initialisation asks again; the container keeps the ones it made.
    if (!_overlay) {
        if (const ItemOverlay* prototype = theme->GetOverlay(OverlayName::Container)) {
            _overlay = &Instantiate(*prototype, &gameObject());
            _overlay->Show(false);
        }
    }
    if (!_effect) {
        if (const ParticleSystem* prototype = theme->GetEffect(EffectName::Spawner))
            _effect = &Instantiate(*prototype, &gameObject());
    }
}

void ItemContainer::OnClick()
{
    Item* item = _item.Get();
    if (!item || !item->isContainer()) return;
    // The selecting click ends here even when charges are left, so a spawn takes at least two
    // clicks.
    if (!_selected) {
        _selected = true;
        return;
    }
    if (item->charges() <= 0) return;
    // The charge taken, the recharge timer and the spawned item commit together.
    ActionCommit commit;
    item->CallEventContainerUsed();
    if (MergeMaster* master = _mergeMaster.Get()) master->CallEventSpawn(*item);
}

void ItemContainer::OnSelectionChanged()
{
    const Item* item = _item.Get();
    const MergeBoard* board = _mergeBoard.Get();
    const Cell* selected = board ? board->selectedCell() : nullptr;
    // The flag survives only while the selected cell is the item's own. No board, no selection or
    // another cell clears it, and the next click selects again.
    if (!item || !selected || selected != item->cell()) _selected = false;
}
