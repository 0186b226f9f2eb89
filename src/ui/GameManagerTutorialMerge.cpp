/*
 * Leads the player through buying an item and merging two. Completing stage 2 starts a delay, then
 * PointToForge locks the board and points at the Forge button; the click leads to a settling wait,
 * a search for a mergeable pair and a hand showing the drag. Until something merges, board events
 * go through Recheck, which moves the hand or, when no pair is left, calls Mend to buy again or
 * give up. _step tells the handlers which phase they are in, and _routine holds the wait in
 * progress. Both endings, a merge and StandDown, release the board and the view.
 */
#include "ui/GameManagerTutorialMerge.h"

#include "battle/BattleMaster.h"
#include "board/Cell.h"
#include "board/GenerateButton.h"
#include "board/Item.h"
#include "board/ItemLibrary.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/MathFields.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "ui/FindUi.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"
#include "ui/TutorialController.h"
#include "platform/Text.h"

void GameManagerTutorialMerge::DeclareFields(Fields& aFields)
{
    aFields.Authored("fontSize", fontSize)
        .Authored("showDelay", showDelay)
        .Authored("settleTime", settleTime)
        .Authored("mergeTextOffset", mergeTextOffset)
        .Authored("buyTextOffset", buyTextOffset)
        .Authored("textColor", textColor)
        .Authored("buyText", buyText)
        .Authored("mergeText", mergeText)
        .Injected(_battleMaster)
        .Injected(_mergeBoard)
        .Injected(_game);
}

void GameManagerTutorialMerge::Awake() { KeshInject::InjectMono(*this); }

void GameManagerTutorialMerge::OnEnable()
{
    if (BattleMaster* battle = _battleMaster.Get()) {
        _subEventStageCompleted =
            battle->EventStageCompleted.Connect(this, &GameManagerTutorialMerge::OnStageCompleted);
        _subEventBattleStateChanged =
            battle->EventBattleStateChanged.Connect(this, &GameManagerTutorialMerge::OnBattleStateChanged);
    }
}

void GameManagerTutorialMerge::OnDisable()
{
    _subEventStageCompleted.Reset();
    _subEventBattleStateChanged.Reset();
    ListenToBoard(false);
}

TutorialController* GameManagerTutorialMerge::Tutorial() const
{
    Game* game = _game.Get();
    return FindUi<TutorialController>(game);
}

GameControlPanelController* GameManagerTutorialMerge::ControlPanel() const
{
    Game* game = _game.Get();
    return FindUi<GameControlPanelController>(game);
}

Button* GameManagerTutorialMerge::ForgeButton() const
{
    const GameControlPanelController* panel = ControlPanel();
    return panel ? panel->GetGenerateButton() : nullptr;
}

// Needs the button to be visible as well as willing to sell: activeInHierarchy is also false when
// a parent is switched off.
bool GameManagerTutorialMerge::CanBuy() const
{
    const Button* forge = ForgeButton();
    const ::GenerateButton* generate = forge ? forge->GetComponent<::GenerateButton>() : nullptr;
    return forge && forge->gameObject().activeInHierarchy() && generate && generate->CanBuy();
}

// Tries each two cells once and returns the first match in cell order: if cells 0 and 3 match and
// so do 1 and 2, the result is 0 and 3, because every partner of cell 0 is tried first. An empty
// Pair means that there is no match or no item library.
GameManagerTutorialMerge::Pair GameManagerTutorialMerge::FindPair(const MergeBoard& aBoard)
{
    const ItemLibrary* library = Settings::GetReference<ItemLibrary>();
    if (!library) return {};
    const std::vector<Ref<Cell>>& cells = aBoard.cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell* first = cells[i].Get();
        const Item* a = first ? first->item() : nullptr;
        if (!a || a->itemState == ItemState::Locked) continue;
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            const Cell* second = cells[j].Get();
            const Item* b = second ? second->item() : nullptr;
            // At least one of the two must be movable, or the player could not start the drag.
            if (!b || (!a->canMove() && !b->canMove())) continue;
            if (!library->GetMergeResult(b->link(), a->link()).IsValid()) continue;
            // Only an active item can be picked up; a frozen or locked one takes the drop.
            return a->canMove() ? Pair{cells[i], cells[j]} : Pair{cells[j], cells[i]};
        }
    }
    return {};
}

void GameManagerTutorialMerge::OnStageCompleted()
{
    const BattleMaster* battle = _battleMaster.Get();
    if (!battle || battle->Stage() != 2) return;
    // Clears what an earlier run may have left, a pending wait or board listeners, and gives this
    // run its full allowance of repeat purchases.
    StopWaiting();
    ListenToBoard(false);
    _rebuys = 0;
    _routine = StartRoutine(ShowAfterDelay());
}

Routine GameManagerTutorialMerge::ShowAfterDelay()
{
    co_yield WaitSeconds{showDelay};
    _routine = {};
    PointToForge(true);
}

void GameManagerTutorialMerge::PointToForge(bool aLockBoard)
{
    TutorialController* tutorial = Tutorial();
    GameControlPanelController* panel = ControlPanel();
    Button* forge = ForgeButton();
    MergeBoard* board = _mergeBoard.Get();
    // Everything is checked before the first lock, so a missing piece cannot leave this step half
    // set up with the board locked and no hint to free it.
    if (!tutorial || !panel || !panel->view() || !forge || !board) return;
    tutorial->HideText(true);
    board->SetLock(aLockBoard);
    tutorial->LockView(&panel->view()->gameObject(), forge);
    _step = Step::PointingAtForge;
    // The controller keeps the callback until the click, by which time this component may be gone.
    Ref<GameManagerTutorialMerge> self(this);
    tutorial
        ->OnClick([self] {
            if (GameManagerTutorialMerge* s = self.Get()) s->OnBuyDone();
        })
        .PointToButton(*forge, HAND_DELAY);
    tutorial->ShowText(forge->transform().position() + buyTextOffset, buyText, textColor, fontSize);
}

// The purchase has run by now and the tutorial's click unlocked the panel.
void GameManagerTutorialMerge::OnBuyDone()
{
    _step = Step::Settling;
    StopWaiting();
    _routine = StartRoutine(LockAndShowDrag());
}

Routine GameManagerTutorialMerge::LockAndShowDrag()
{
    TutorialController* tutorial = Tutorial();
    GameControlPanelController* panel = ControlPanel();
    // The empty list names no button, unlike the lock in PointToForge, which passes the Forge
    // button.
    if (tutorial && panel && panel->view()) tutorial->LockView(&panel->view()->gameObject(), std::vector<Button*>{});
    co_yield WaitSeconds{settleTime};
    // Cleared before Mend can run: Mend may end in StandDown, whose StopWaiting would otherwise
    // stop the very routine that is executing.
    _routine = {};
    MergeBoard* board = _mergeBoard.Get();
    const Pair pair = board ? FindPair(*board) : Pair{};
    // The log answers whether each cell is null, so "cell1 = False" means that a cell was found.
    Log::Info(Format("cell1 = {0}, cell2 = {1}", pair.from ? "False" : "True", pair.to ? "False" : "True"));
    // A pair can only come from an existing board, so past this point board needs no null check.
    if (!pair) {
        Mend();
        co_return;
    }
    _step = Step::ShowingDrag;
    _dragging = false;
    // The listeners go on before the board is unlocked at the end, so the player's first drag
    // cannot be missed.
    ListenToBoard(true);
    PointAtPair(pair);
    board->SetLock(false);
}

void GameManagerTutorialMerge::PointAtPair(const Pair& aPair)
{
    TutorialController* tutorial = Tutorial();
    const Cell* from = aPair.from.Get();
    const Cell* to = aPair.to.Get();
    if (!tutorial || !from || !to) return;
    // Stored once the hand can really be shown, because Recheck compares against it to decide
    // whether the hand is out of date.
    _pair = aPair;
    tutorial->PointAndMove(from->transform().position(), to->transform().position());
    tutorial->ShowText(from->transform(), mergeTextOffset, mergeText, textColor, fontSize);
}

void GameManagerTutorialMerge::ListenToBoard(bool aListen)
{
    MergeBoard* board = _mergeBoard.Get();
    // Asking for the state already in force does nothing, so callers can switch listening off
    // without knowing whether it was on.
    if (!board || aListen == _listensToBoard) return;
    _listensToBoard = aListen;
    if (aListen) {
        _subEventDragStart = board->EventDragStart.Connect(this, &GameManagerTutorialMerge::OnDragStart);
        _subEventDragEnd = board->EventDragEnd.Connect(this, &GameManagerTutorialMerge::OnDragEnd);
        _subEventBoardChanged = board->EventBoardChanged.Connect(this, &GameManagerTutorialMerge::OnBoardChanged);
        _subEventItemMerged = board->EventItemMerged.Connect(this, &GameManagerTutorialMerge::OnItemMerged);
    } else {
        _subEventDragStart.Reset();
        _subEventDragEnd.Reset();
        _subEventBoardChanged.Reset();
        _subEventItemMerged.Reset();
    }
}

void GameManagerTutorialMerge::OnDragStart()
{
    // Keeps Recheck from bringing the hand back while an item is being dragged, even if the board
    // changes meanwhile.
    _dragging = true;
    if (TutorialController* tutorial = Tutorial()) tutorial->HideHand();
}

// Nothing merged: the items may have moved, or gone (sold, or dropped on the hero, which tells the board
// nothing else).
void GameManagerTutorialMerge::OnDragEnd()
{
    _dragging = false;
    Recheck();
}

void GameManagerTutorialMerge::OnBoardChanged() { Recheck(); }

// Any merge completes the tutorial, not just the pair pointed at, which is why the cell is
// ignored. Listening stops first, so later board events no longer reach Recheck.
void GameManagerTutorialMerge::OnItemMerged(Cell& /*aCell*/)
{
    Log::Info("TutorialComplete");
    ListenToBoard(false);
    _step = Step::Waiting;
    if (MergeBoard* board = _mergeBoard.Get()) board->SetLock(false);
    if (TutorialController* tutorial = Tutorial()) {
        tutorial->HideHand();
        tutorial->HideText(false);
        tutorial->UnlockView();
    }
}

// Shared by the end of a drag and by board changes, which can both follow from one move. A repeat
// costs only another search: once the hand shows the right pair, nothing is redrawn.
void GameManagerTutorialMerge::Recheck()
{
    if (_step != Step::ShowingDrag) return;
    const MergeBoard* board = _mergeBoard.Get();
    const Pair pair = board ? FindPair(*board) : Pair{};
    if (!pair) {
        Mend();
        return;
    }
    const TutorialView* view = Tutorial() ? Tutorial()->view() : nullptr;
    // The hand comes back when a drag ended without a merge, and follows the items wherever they went.
    if (!_dragging && (!(pair == _pair) || (view && !view->handShown()))) PointAtPair(pair);
}

void GameManagerTutorialMerge::Mend()
{
    ListenToBoard(false);
    // Both conditions matter: the count keeps a player who uses up each new item from going round
    // forever, and CanBuy avoids pointing at a button that cannot sell.
    if (_rebuys < MAX_REBUYS && CanBuy()) {
        ++_rebuys;
        Log::Info("Tutorial: nothing to merge, back to the Forge button");
        if (TutorialController* tutorial = Tutorial()) {
            tutorial->HideHand();
            // Lifts the lock set by LockAndShowDrag before PointToForge sets its own.
            tutorial->UnlockView();
        }
        // The board stays free: the player already knows it, and it holds nothing to point at.
        PointToForge(false);
        return;
    }
    StandDown();
}

// Reached from Mend or when a fight starts, so it may interrupt any step. It therefore undoes
// everything a step could have set: the wait, the listeners, the board lock, the hints and the
// view lock.
void GameManagerTutorialMerge::StandDown()
{
    Log::Info("Tutorial stands down: nothing left to merge");
    StopWaiting();
    ListenToBoard(false);
    _step = Step::Waiting;
    if (MergeBoard* board = _mergeBoard.Get()) board->SetLock(false);
    if (TutorialController* tutorial = Tutorial()) {
        tutorial->StopPointing();
        tutorial->HideText(false);
        tutorial->UnlockView();
    }
}

// Only a debug command could start a fight past the locked Battle button; the tutorial gives way to it.
void GameManagerTutorialMerge::OnBattleStateChanged(BattleState aState)
{
    // In Waiting there is no hint or lock to withdraw, so ordinary fights pass through here
    // untouched.
    if (aState == BattleState::Battle && _step != Step::Waiting) StandDown();
}

// Can be called with no wait pending; the handle ends up empty either way.
void GameManagerTutorialMerge::StopWaiting()
{
    if (_routine) StopRoutine(_routine);
    _routine = {};
}
