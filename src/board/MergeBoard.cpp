/*
 * Keeps the list of cells and answers grid queries from it, and carries the board through showing
 * and hiding. A prepared level starts the first show; when the view has finished its animation,
 * the story panel is placed against the board's drawn rectangle and the show event goes out. The
 * queries walk the cells in the order they were collected, so CollectCells must run again after
 * cells are added or moved. Item changes are announced by a specific event followed by a general
 * one.
 */
#include "board/MergeBoard.h"

#include <algorithm>
#include <cmath>

#include "board/Cell.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/BoardController.h"
#include "ui/FindUi.h"
#include "ui/Menu.h"
#include "ui/UIView.h"

void MergeBoard::DeclareFields(Fields& aFields) { aFields.Injected(_game).Injected(_gameManager); }

void MergeBoard::Awake()
{
    // OnEnable connects to the injected game manager, so the reference has to be filled by then.
    KeshInject::InjectMono(*this);
    MasterSingleton<MergeBoard>::Awake();
    _uiView = GetComponent<UIView>();
    CollectCells();
}

void MergeBoard::OnEnable()
{
    MasterSingleton<MergeBoard>::OnEnable();
    if (GameManager* gm = _gameManager.Get())
        _subEventLevelPrepared = gm->EventLevelPrepared.Connect(this, &MergeBoard::OnLevelPrepared);
}

void MergeBoard::OnDisable()
{
    _subEventLevelPrepared.Reset();
}

void MergeBoard::OnLevelPrepared()
{
    // Every stage prepares the level again; a second show would start a second hint loop.
    if (!_shown) Show();
}

void MergeBoard::Show()
{
    // Set before the animation ends, so a level prepared during it does not start another show.
    _shown = true;
    UIView* view = _uiView.Get();
    if (!view) {
        // With no view there is no animation to wait for, so the finishing step runs at once.
        OnShowFinished();
        return;
    }
    // A repeated Show during the animation keeps the one connection, so the finishing step runs
    // once.
    if (!_waitingForShow) {
        _waitingForShow = true;
        _subOnFinished = view->showBehavior.OnFinished.Connect(this, &MergeBoard::OnShowFinished);
    }
    view->ShowView(false);
}

void MergeBoard::OnShowFinished()
{
    if (_waitingForShow) {
        // The connection serves a single show; the next Show makes a new one.
        _subOnFinished.Reset();
        _waitingForShow = false;
    }
    Game* game = _game.Get();
    BoardController* panel = FindUi<BoardController>(game);
    if (panel) {
        // Measured as drawn: the board may be scaled to fit the screen.
        const RectTransform& rect = *gameObject().rectTransform();
        const Vector2 size(rect.sizeDelta().x * transform().localScale().x, rect.sizeDelta().y * transform().localScale().y);
        const Vector2 at = rect.anchoredPosition();
        // The panel goes to the board's centre plus half its drawn height: y 100 and height 600
        // give 400. A board 1000 wide at scale 0.7 is drawn 700 wide; less the inset that is 650,
        // so the minimum of 760 applies.
        panel->Reset().UpdateBoardPanelPosition(Vector2(at.x, at.y + size.y * 0.5f), std::max(size.x - PANEL_WIDTH_INSET, PANEL_MIN_WIDTH)).Show(false);
    }
    EventShowBoard.Invoke();
}

void MergeBoard::Hide(bool aInstant)
{
    if (UIView* view = _uiView.Get()) view->HideView(aInstant);
    EventHideBoard.Invoke();
}

void MergeBoard::CollectCells()
{
    std::vector<Cell*> found;
    gameObject().GetComponentsInChildren<Cell>(found, true);
    _cells.clear();
    _size = Vector2Int();
    for (Cell* cell : found) {
        _cells.emplace_back(cell);
        // Holds the highest column and row index, not a count: a board of 7 by 9 cells gives (6,
        // 8). The bounds test in GetNearCells therefore accepts positions equal to it.
        _size.x = std::max(_size.x, cell->position.x);
        _size.y = std::max(_size.y, cell->position.y);
    }
}

void MergeBoard::SelectCell(Cell* aCell)
{
    _selectedCell = aCell;
    // Raised on each call, even when the same cell is selected again.
    EventSelectionChanged.Invoke();
}

std::vector<Cell*> MergeBoard::GetNearCells(const Cell& aCell, bool aIncludeDiagonals) const
{
    return GetNearCells(aCell.position, aIncludeDiagonals);
}

std::vector<Cell*> MergeBoard::GetNearCells(Vector2Int aPosition, bool aIncludeDiagonals) const
{
    std::vector<Cell*> result;
    GetNearCells(aPosition, aIncludeDiagonals, result);
    return result;
}

void MergeBoard::GetNearCells(Vector2Int aPosition, bool aIncludeDiagonals, std::vector<Cell*>& aOut) const
{
    aOut.clear();
    const int x = aPosition.x;
    const int y = aPosition.y;
    // The four side neighbours must stay in front of the corners, because count cuts the list
    // after four when diagonals are not wanted.
    const Vector2Int candidates[] = {{x - 1, y}, {x, y + 1}, {x + 1, y}, {x, y - 1},
                                     {x - 1, y + 1}, {x + 1, y + 1}, {x + 1, y - 1}, {x - 1, y - 1}};
    const int count = aIncludeDiagonals ? 8 : 4;
    const auto isCandidate = [&](Vector2Int p) {
        if (p.x < 0 || p.y < 0 || p.x > _size.x || p.y > _size.y) return false;
        for (int i = 0; i < count; ++i)
            if (candidates[i] == p) return true;
        return false;
    };
    // Walks the cells rather than the candidates, which is what gives the result its cells order.
    // For (0, 0) with diagonals, (1, 0), (0, 1) and (1, 1) can match.
    for (const Ref<Cell>& ref : _cells)
        if (Cell* cell = ref.Get(); cell && isCandidate(cell->position)) aOut.push_back(cell);
}

Cell* MergeBoard::GetOrderedEmptyCell(const Cell* aCell) const
{
    if (!aCell) {
        for (const Ref<Cell>& ref : _cells)
            if (Cell* cell = ref.Get(); cell && !cell->hasItem()) return cell;
        return nullptr;
    }
    std::vector<Cell*> ordered;
    for (const Ref<Cell>& ref : _cells)
        if (Cell* cell = ref.Get()) ordered.push_back(cell);
    const auto distance = [aCell](const Cell* aOther) {
        const float dx = static_cast<float>(aOther->position.x - aCell->position.x);
        const float dy = static_cast<float>(aOther->position.y - aCell->position.y);
        return std::sqrt(dx * dx + dy * dy);
    };
    // Distance is a straight line, so a diagonal neighbour (about 1.41) comes after a side one (1)
    // and before a cell two steps away (2). The stable sort keeps cells order among equals.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const Cell* a, const Cell* b) { return distance(a) < distance(b); });
    // The starting cell sorts first at distance 0, so it has to be skipped by name.
    for (Cell* cell : ordered)
        if (cell != aCell && !cell->hasItem()) return cell;
    return nullptr;
}

void MergeBoard::CallEventItemSpawned()
{
    EventItemSpawned.Invoke();
    EventBoardChanged.Invoke();
}

void MergeBoard::CallEventItemMerged(Cell& aCell)
{
    // Listeners to the merge itself hear of it before those that only follow the board's state.
    EventItemMerged.Invoke(aCell);
    EventBoardChanged.Invoke();
}

void MergeBoard::CallEventItemRemoved()
{
    EventItemRemoved.Invoke();
    EventBoardChanged.Invoke();
}
