#pragma once
// The board's single instance: its cells in hierarchy order (the tie-break of every query), the grid size,
// the selected cell, the drag lock, the neighbourhood and nearest-empty-cell queries, and the board events.
#include <vector>

#include "board/Cell.h"
#include "core/KeshInject.h"
#include "core/MasterSingleton.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vector2Int.h"


class Game;
class GameManager;
class UIView;

class MergeBoard final : public MasterSingleton<MergeBoard> {
public:
    // The board's panel leaves this much of the board's width free at its sides.
    static constexpr float PANEL_WIDTH_INSET = 50.0f;
    // A board scaled down to leave room for the battle still gets a panel wide enough to read a story in.
    static constexpr float PANEL_MIN_WIDTH = 760.0f;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the view; once its animation ends, places and shows the board panel and raises EventShowBoard.
    void Show();
    void Hide(bool aInstant);
    bool shown() const { return _shown; }

    Vector2Int size() const { return _size; }
    const std::vector<Ref<Cell>>& cells() const { return _cells; }
    Cell* selectedCell() const { return _selectedCell.Get(); }
    bool locked() const { return _locked; }

    // Re-reads the cells below the board (the board is built before its cells wake in content).
    void CollectCells();
    void SelectCell(Cell* aCell);
    void SetLock(bool aValue) { _locked = aValue; }

    // Left, below, right, above, then (with diagonals) the four corners; only positions inside the grid, in
    // cells order.
    std::vector<Cell*> GetNearCells(const Cell& aCell, bool aIncludeDiagonals) const;
    std::vector<Cell*> GetNearCells(Vector2Int aPosition, bool aIncludeDiagonals) const;
    // The same into aOut (cleared first), for callers that keep a buffer.
    void GetNearCells(Vector2Int aPosition, bool aIncludeDiagonals, std::vector<Cell*>& aOut) const;
    // Without a cell: the first empty cell. With one: the nearest empty other cell, ties in cells order.
    Cell* GetOrderedEmptyCell(const Cell* aCell = nullptr) const;
    bool IsFull() const { return GetOrderedEmptyCell() == nullptr; }

    void CallEventDragStart() { EventDragStart.Invoke(); }
    void CallEventDragEnd() { EventDragEnd.Invoke(); }
    void CallEventSave() { EventSave.Invoke(); }
    void CallEventLoad() { EventLoad.Invoke(); }
    void CallEventItemSpawned();
    void CallEventItemMerged(Cell& aCell);
    void CallEventItemRemoved();

    OwnedEvent<MergeBoard> EventSelectionChanged;
    OwnedEvent<MergeBoard> EventShowBoard;
    OwnedEvent<MergeBoard> EventHideBoard;
    OwnedEvent<MergeBoard> EventDragStart;
    OwnedEvent<MergeBoard> EventDragEnd;
    OwnedEvent<MergeBoard> EventItemSpawned;
    OwnedEvent<MergeBoard, Cell&> EventItemMerged;
    OwnedEvent<MergeBoard> EventItemRemoved;
    OwnedEvent<MergeBoard> EventBoardChanged;
    OwnedEvent<MergeBoard> EventSave;
    OwnedEvent<MergeBoard> EventLoad;

private:
    void OnLevelPrepared();
    void OnShowFinished();

    Ref<UIView> _uiView;
    Inject<Game> _game;
    Inject<GameManager> _gameManager;
    bool _shown = false;
    bool _waitingForShow = false;
    std::vector<Ref<Cell>> _cells;
    Vector2Int _size;
    Ref<Cell> _selectedCell;
    bool _locked = false;
    // Each drops its connection with this component.
    Subscription _subEventLevelPrepared;
    Subscription _subOnFinished;
};
