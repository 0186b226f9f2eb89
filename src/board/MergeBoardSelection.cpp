/*
 * Draws one reusable frame over the selected cell and fills the board panel from that cell's item.
 * The frame is built at the end of the first frame, after which each selection change moves, shows
 * or hides it. _shownItem remembers whose text the panel carries, and OnBoardChanged uses it to
 * notice that this item has been destroyed and to reset the panel. Until the frame exists,
 * selection changes have no effect, so MakeFrame replays a selection made earlier.
 */
#include "board/MergeBoardSelection.h"

#include "board/BoardFeedback.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/MergeBoard.h"
#include "board/MergeMasterRecycleCell.h"
#include "board/MergeSettings.h"
#include "core/Game.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "platform/Instantiate.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/BoardController.h"
#include "ui/FindUi.h"
#include "ui/Menu.h"

void MergeBoardSelection::DeclareFields(Fields& aFields) { aFields.Injected(_game); }

void MergeBoardSelection::Awake()
{
    KeshInject::InjectMono(*this);
    _mergeBoard = GetComponent<MergeBoard>();
    // May be null; the price shown then falls back to 50 percent.
    _gameSettings = Settings::GetReference<GameSettings>();
}

void MergeBoardSelection::OnEnable()
{
    if (MergeBoard* board = _mergeBoard.Get()) {
        _subEventSelectionChanged = board->EventSelectionChanged.Connect(this, &MergeBoardSelection::OnSelectionChanged);
        _subEventBoardChanged = board->EventBoardChanged.Connect(this, &MergeBoardSelection::OnBoardChanged);
    }
}

void MergeBoardSelection::OnDisable()
{
    _subEventSelectionChanged.Reset();
    _subEventBoardChanged.Reset();
}

Image* MergeBoardSelection::selection() const { return _selection.Get(); }

void MergeBoardSelection::Start() { StartRoutine(MakeFrameAtEndOfFrame()); }

Routine MergeBoardSelection::MakeFrameAtEndOfFrame()
{
    // The cells are laid out by then.
    co_yield WaitEndOfFrame{};
    MakeFrame();
}

void MergeBoardSelection::MakeFrame()
{
    const MergeSettings* settings = Settings::GetReference<MergeSettings>();
    const SceneObject* prototype = settings ? settings->selectionTemplate.Prototype() : nullptr;
    if (!prototype) {
        Log::Warning("MergeSettings has no selection template; the board shows no selection frame", this);
        return;
    }
    SceneObject& frame = Instantiate(*prototype, &gameObject());
    // Hidden until a cell is selected, as OnSelectionChanged is what activates it.
    frame.SetActive(false);
    _selection = frame.GetComponent<Image>();
    const MergeBoard* board = _mergeBoard.Get();
    const Cell* first = board && !board->cells().empty() ? board->cells().front().Get() : nullptr;
    // The first cell's size stands for all of them, so the frame fits only while the cells are
    // equally large. An empty board keeps the template's size.
    if (first && frame.rectTransform()) frame.rectTransform()->SetSizeDelta(first->gameObject().rectTransform()->sizeDelta());
    // A selection made before the frame existed still shows.
    if (board && board->selectedCell()) OnSelectionChanged();
}

BoardController* MergeBoardSelection::boardController()
{
    // Looked up each time: the menu owns its controllers and may replace them.
    Game* game = _game.Get();
    return FindUi<BoardController>(game);
}

void MergeBoardSelection::OnSelectionChanged()
{
    const MergeBoard* board = _mergeBoard.Get();
    Image* image = _selection.Get();
    // Without a frame nothing is updated, the panel included.
    if (!board || !image) return;
    Cell* cell = board->selectedCell();
    if (!cell) {
        // Returning here leaves _shownItem set, so a later board change can still tell when the
        // item behind the panel's text has gone.
        image->gameObject().SetActive(false);
        return;
    }
    SceneObject& frame = image->gameObject();
    frame.SetActive(true);
    frame.transform().SetPosition(cell->transform().position());
    BoardFeedback::Selection(frame.transform());

    Item* item = cell->item();
    BoardController* panel = boardController();
    // A selected cell without an item gets the frame, while the panel and _shownItem keep what
    // they had.
    if (!item || !panel) return;
    _shownItem = item;
    // The info button shows a weapon's numbers; an item without a weapon has none to show.
    const ItemData* data = item->itemData();
    panel->SetTitle(item->titleKey()).SetDescription(item->descriptionKey()).ShowInfoButton(data && data->weaponData);
    if (item->canBeSold) {
        const GameSettings* settings = _gameSettings;
        // The same calculation and the same fallback of 50 as in MergeMasterRecycleCell::Sell, so
        // the price on the button is the price paid; change both together.
        panel->ShowSellButton(true).SetSellPrice(MergeMasterRecycleCell::SellPrice(*item, settings ? settings->itemSellPricePercent : 50));
    }
}

// Tells two kinds of empty reference apart: IsNull means no item was recorded, while a recorded
// item that Get no longer returns has been destroyed. Only the second case goes on.
void MergeBoardSelection::OnBoardChanged()
{
    // Only a panel that shows an item can go stale; the hint stays as it is.
    if (_shownItem.IsNull() || _shownItem.Get()) return;
    // Makes the reference truly null, so later board changes stop at the check above and do not
    // reset the panel again.
    _shownItem = nullptr;
    if (BoardController* panel = boardController()) panel->Reset();
    // A frame over the emptied cell would point at nothing.
    MergeBoard* board = _mergeBoard.Get();
    // The selection is dropped only if its cell is empty; a cell that has received another item,
    // as after a merge, stays selected.
    if (Cell* cell = board ? board->selectedCell() : nullptr; cell && !cell->item()) board->SelectCell(nullptr);
}
