/*
 * Connects the panel's sell event to a sale of whatever the board has selected at that moment. The
 * view becomes known when the board is shown and is kept across a disable, so OnEnable can connect
 * to it again. The sale itself is left to MergeMasterRecycleCell.
 */
#include "board/MergeBoardSell.h"

#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/MergeMasterRecycleCell.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "ui/BoardController.h"
#include "ui/FindUi.h"
#include "ui/Menu.h"

void MergeBoardSell::DeclareFields(Fields& aFields) { aFields.Injected(_game).Injected(_gameManager); }

void MergeBoardSell::Awake()
{
    KeshInject::InjectMono(*this);
    _mergeBoard = GetComponent<MergeBoard>();
}

void MergeBoardSell::OnEnable()
{
    if (MergeBoard* board = _mergeBoard.Get())
        _subEventShowBoard = board->EventShowBoard.Connect(this, &MergeBoardSell::OnShowBoard);
    if (BoardView* view = _view.Get()) _subEventSell = view->EventSell.Connect(this, &MergeBoardSell::SellSelected);
}

void MergeBoardSell::OnDisable()
{
    _subEventShowBoard.Reset();
    _subEventSell.Reset();
}

BoardView* MergeBoardSell::panelView() const
{
    Game* game = _game.Get();
    BoardController* panel = FindUi<BoardController>(game);
    return panel ? panel->view() : nullptr;
}

void MergeBoardSell::OnShowBoard()
{
    BoardView* view = panelView();
    if (!view || view == _view.Get()) return;
    // The old view's connection goes before the new one is made, so only the current panel can
    // trigger a sale.
    _subEventSell.Reset();
    _view = view;
    _subEventSell = view->EventSell.Connect(this, &MergeBoardSell::SellSelected);
}

void MergeBoardSell::SellSelected()
{
    MergeBoard* board = _mergeBoard.Get();
    Cell* cell = board ? board->selectedCell() : nullptr;
    Item* item = cell ? cell->item() : nullptr;
    // Checked again at the press, whatever the button showed.
    if (!item || !item->canBeSold) return;
    // Sell destroys the item's object, so item must not be used after this call.
    MergeMasterRecycleCell::Sell(*item, _gameManager.Get(), board);
    board->SelectCell(nullptr);
    Game* game = _game.Get();
    if (BoardController* panel = FindUi<BoardController>(game)) panel->Reset();
}
