/*
 * Holds a board item's identity and state and passes what happens to it on to its companions
 * through events. Init fills in the identity, sets the picture and raises EventInitialize; Unlock
 * changes the state and raises it again. Several CallEvent methods also move the board's
 * selection, so callers should go through them rather than invoke the events directly. MoveToFront
 * and MoveToDefault form a pair around a drag or another motion.
 */
#include "board/Item.h"

#include "board/Cell.h"
#include "board/ItemChain.h"
#include "board/MergeBoard.h"
#include "core/KeshInject.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "persistence/PrefsHelper.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/Text.h"
#include "util/Strings.h"

void Item::DeclareFields(Fields& aFields)
{
    aFields.RunTime("chain", chain)
        .RunTime("level", level)
        .RunTime("itemState", itemState)
        .RunTime("canBeTrashed", canBeTrashed)
        .RunTime("canBeSold", canBeSold)
        .Injected(_mergeBoard);
}

void Item::Awake()
{
    KeshInject::InjectMono(*this);
    image = GetComponent<Image>();
    _canvas = GetComponent<Canvas>();
    if (Canvas* canvas = _canvas.Get()) {
        _lastSortOrder = canvas->sortingOrder;
        _lastOverrideSorting = canvas->overrideSorting;
    }
    _graphicRaycaster = GetComponent<GraphicRaycaster>();
    _gameSettings = Settings::GetReference<GameSettings>();
}

void Item::Start()
{
    // Covers an item whose chain was set without Init. One that went through Init before its first
    // frame raises EventInitialize a second time here, so handlers must bear repeated calls.
    if (chain) CallEventInitialize();
}

void Item::Init(const ItemLink& aItemLink, ItemState aItemState, bool aCanBeTrashed, bool aCanBeSold)
{
    chain = aItemLink.chain;
    level = aItemLink.level;
    itemState = aItemState;
    canBeTrashed = aCanBeTrashed;
    canBeSold = aCanBeSold;
    if (Image* img = image.Get()) {
        const ItemData* data = itemData();
        // A level the chain lacks, or one with no sprite name, clears the picture instead of
        // keeping the previous one.
        img->sprite = data && !data->sprite.empty() ? Sprites::Get(data->sprite) : nullptr;
    }
    CallEventInitialize();
}

void Item::Unlock()
{
    itemState = _gameSettings ? _gameSettings->stateAfterUnlock : ItemState::Frozen;
    CallEventInitialize();
}

void Item::MoveToFront()
{
    // Lifted twice (a spawn still landing when a drag starts), the order to go back to is the first one.
    if (Canvas* canvas = _canvas.Get(); canvas && !_inFront) {
        _lastSortOrder = canvas->sortingOrder;
        _lastOverrideSorting = canvas->overrideSorting;
        canvas->overrideSorting = true;
        canvas->sortingOrder = DRAG_SORT_ORDER;
    }
    _inFront = true;
    // While lifted, the item would otherwise catch the pointer itself and hide the cell or item
    // beneath it.
    if (GraphicRaycaster* raycaster = _graphicRaycaster.Get()) raycaster->SetEnabled(false);
}

void Item::MoveToDefault()
{
    // Without a lift the canvas order is left alone, so a stale saved order is not written back;
    // the raycaster is turned on in either case.
    if (Canvas* canvas = _canvas.Get(); canvas && _inFront) {
        canvas->sortingOrder = _lastSortOrder;
        canvas->overrideSorting = _lastOverrideSorting;
    }
    _inFront = false;
    if (GraphicRaycaster* raycaster = _graphicRaycaster.Get()) raycaster->SetEnabled(true);
}

std::string Item::id() const { return Format("{0}_{1}", chain ? chain->id : std::string(), level); }

// With activateLevel 3, a level 2 item of a container chain is still an ordinary item and level 3
// is the first container.
bool Item::isContainer() const { return chain && chain->isContainer && level >= chain->activateLevel; }

Cell* Item::cell() const { return GetComponentInParent<Cell>(true); }

const ItemData* Item::itemData() const { return chain ? chain->GetItemData(level) : nullptr; }

std::string Item::titleKey() const { return chain ? chain->GetItemTitle(level) : "Chain is null"; }

std::string Item::descriptionKey() const { return chain ? chain->GetItemDescription(level) : "Chain is null"; }

std::string Item::title() const { return Strings::Get(titleKey()); }

std::string Item::description() const { return Strings::Get(descriptionKey()); }

int Item::charges()
{
    // The store is read on the first call only, and a missing record counts as 0. Chain and level
    // must be set before that, as the key is built from them: chain "box" at level 3 reads
    // "charges_box_3".
    if (!_charges) _charges = PrefsHelper::GetInt("charges_" + id(), 0);
    return *_charges;
}

void Item::SetCharges(int aValue)
{
    _charges = aValue;
    PrefsHelper::Save("charges_" + id(), aValue);
}

void Item::SelectOwnCell()
{
    if (MergeBoard* board = _mergeBoard.Get()) board->SelectCell(cell());
}

void Item::CallEventDragStart()
{
    // A null cell clears the selection, so no cell stays marked while its item is being dragged.
    if (MergeBoard* board = _mergeBoard.Get()) board->SelectCell(nullptr);
    EventDragStart.Invoke();
}

void Item::CallEventDragEnd(SceneObject* aObjectUnder) { EventDragEnd.Invoke(aObjectUnder); }

void Item::CallEventReturnToLastPlace()
{
    // Listeners run first, here and in CallEventDrop, so the cell to select is looked up after
    // they have acted on the item.
    EventReturnToLastPlace.Invoke();
    SelectOwnCell();
}

void Item::CallEventDrop()
{
    EventDrop.Invoke();
    SelectOwnCell();
}

void Item::CallEventClick()
{
    // Outside a cell, as on the purchase button, cell() is null, and selecting it would clear the
    // player's selection. Here the selection comes first, so click listeners already find this
    // cell selected.
    if (cell()) SelectOwnCell();
    EventClick.Invoke();
}

void Item::CallEventLongClick() { EventLongClick.Invoke(); }
void Item::CallEventHighlight() { EventHighlight.Invoke(); }
void Item::CallEventInitialize() { EventInitialize.Invoke(); }
void Item::CallEventContainerUsed() { EventContainerUsed.Invoke(); }
