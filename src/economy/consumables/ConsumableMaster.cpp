/*
 * Gives the button's small components one place to read its consumable and to reach its canvas,
 * the shop and the merge board. The getters fall back to 0 or an empty text when no consumable is
 * set. MoveToFront and MoveToDefault work as a pair over the saved sorting values, while the shop
 * and drag-start calls look their services up again if Awake found none.
 */
#include "economy/consumables/ConsumableMaster.h"

#include "board/MergeBoard.h"
#include "core/Game.h"
#include "economy/ConsumableData.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "ui/FindUi.h"
#include "ui/Menu.h"
#include "ui/ShopController.h"
#include "util/Strings.h"

void ConsumableMaster::DeclareFields(Fields& aFields)
{
    aFields.Required("consumableData", consumableData)
        .Authored("iconImage", iconImage)
        .Authored("canDrag", canDrag)
        .Injected(_game)
        .Injected(_mergeBoard);
}

void ConsumableMaster::Awake()
{
    KeshInject::InjectMono(*this);
    _canvas = GetComponent<Canvas>();
    _raycaster = GetComponent<GraphicRaycaster>();
    // Saved here as well as in MoveToFront, so that a MoveToDefault with no lift before it puts
    // back the authored values and not 0 and false.
    if (const Canvas* canvas = _canvas.Get()) {
        _defaultSortingOrder = canvas->sortingOrder;
        _defaultOverrideSorting = canvas->overrideSorting;
    }
    if (Image* icon = iconImage.Get(); icon && consumableData) {
        const std::string& sprite = consumableData->spriteReference;
        // A sprite name that is not known clears the icon rather than leaving the authored picture
        // on it.
        icon->sprite = Sprites::Exists(sprite) ? Sprites::Get(sprite) : nullptr;
    }
}

int ConsumableMaster::count() const { return consumableData ? consumableData->Count() : 0; }
std::string ConsumableMaster::title() const { return consumableData ? Strings::Get(consumableData->title) : std::string(); }
std::string ConsumableMaster::description() const { return consumableData ? consumableData->description : std::string(); }
std::string ConsumableMaster::timerName() const { return "timer_" + (consumableData ? consumableData->id : std::string()); }

void ConsumableMaster::MoveToFront()
{
    if (Canvas* canvas = _canvas.Get()) {
        // Taken afresh at each lift, in case the sorting has changed since Awake. Every lift needs
        // its MoveToDefault before the next one: a second lift in a row would save
        // FRONT_SORTING_ORDER as the order to return to.
        _defaultSortingOrder = canvas->sortingOrder;
        _defaultOverrideSorting = canvas->overrideSorting;
        canvas->overrideSorting = true;
        canvas->sortingOrder = FRONT_SORTING_ORDER;
    }
    if (GraphicRaycaster* raycaster = _raycaster.Get()) raycaster->SetEnabled(false);
}

void ConsumableMaster::MoveToDefault()
{
    if (Canvas* canvas = _canvas.Get()) {
        canvas->sortingOrder = _defaultSortingOrder;
        canvas->overrideSorting = _defaultOverrideSorting;
    }
    if (GraphicRaycaster* raycaster = _raycaster.Get()) raycaster->SetEnabled(true);
}

// The panel wakes before the bootstrapper fills the container: ask again when it is needed.
void ConsumableMaster::ResolveServices()
{
    if (!_game || !_mergeBoard) KeshInject::InjectMono(*this);
}

void ConsumableMaster::ShowConsumableShop()
{
    ResolveServices();
    Game* game = _game.Get();
    if (ShopController* shop = FindUi<ShopController>(game)) shop->Show(1);
}

void ConsumableMaster::CallEventDragStart()
{
    ResolveServices();
    // The board is told to select no cell before the event goes out, so listeners run after that
    // change.
    if (MergeBoard* board = _mergeBoard.Get()) board->SelectCell(nullptr);
    EventDragStart.Invoke();
}
