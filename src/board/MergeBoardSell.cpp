#include "board/MergeBoardSell.h"

#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/MergeMasterRecycleCell.h"
#include "core/Game.h"
#include "ui/BoardController.h"
#include "ui/Menu.h"

void MergeBoardSell::DeclareFields(Fields& aFields) { aFields.Injected(_game); }

void MergeBoardSell::Awake()
{
    KeshInject::InjectMono(*this);
    _mergeBoard = GetComponent<MergeBoard>();
}

void MergeBoardSell::OnEnable()
{
    if (MergeBoard* board = _mergeBoard.Get()) board->EventShowBoard.Add(this, &MergeBoardSell::OnShowBoard);
    if (BoardView* view = _view.Get()) view->EventSell.Add(this, &MergeBoardSell::SellSelected);
}

void MergeBoardSell::OnDisable()
{
    if (MergeBoard* board = _mergeBoard.Get()) board->EventShowBoard.Remove(this, &MergeBoardSell::OnShowBoard);
    if (BoardView* view = _view.Get()) view->EventSell.Remove(this, &MergeBoardSell::SellSelected);
}

BoardView* MergeBoardSell::panelView() const
{
    Game* game = _game.Get();
    BoardController* panel = game && game->hasMenu() ? game->menu().Get<BoardController>() : nullptr;
    return panel ? panel->view() : nullptr;
}

void MergeBoardSell::OnShowBoard()
{
    BoardView* view = panelView();
    if (!view || view == _view.Get()) return;
    if (BoardView* old = _view.Get()) old->EventSell.Remove(this, &MergeBoardSell::SellSelected);
    _view = view;
    view->EventSell.Add(this, &MergeBoardSell::SellSelected);
}

void MergeBoardSell::SellSelected()
{
    MergeBoard* board = _mergeBoard.Get();
    Cell* cell = board ? board->selectedCell() : nullptr;
    Item* item = cell ? cell->item() : nullptr;
    if (!item || !item->canBeSold) return;
    MergeMasterRecycleCell::Sell(*item);
    board->SelectCell(nullptr);
    Game* game = _game.Get();
    if (game && game->hasMenu())
        if (BoardController* panel = game->menu().Get<BoardController>()) panel->Reset();
}
