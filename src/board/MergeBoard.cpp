#include "board/MergeBoard.h"

#include <algorithm>
#include <cmath>

#include "board/Cell.h"
#include "platform/SceneObject.h"

void MergeBoard::Awake()
{
    MasterSingleton<MergeBoard>::Awake();
    CollectCells();
}

void MergeBoard::CollectCells()
{
    std::vector<Cell*> found;
    gameObject().GetComponentsInChildren<Cell>(found, true);
    _cells.clear();
    _size = Vector2Int();
    for (Cell* cell : found) {
        _cells.emplace_back(cell);
        _size.x = std::max(_size.x, cell->position.x);
        _size.y = std::max(_size.y, cell->position.y);
    }
}

void MergeBoard::SelectCell(Cell* aCell)
{
    _selectedCell = aCell;
    EventSelectionChanged.Invoke();
}

std::vector<Cell*> MergeBoard::GetNearCells(const Cell& aCell, bool aIncludeDiagonals) const
{
    return GetNearCells(aCell.position, aIncludeDiagonals);
}

std::vector<Cell*> MergeBoard::GetNearCells(Vector2Int aPosition, bool aIncludeDiagonals) const
{
    const int x = aPosition.x;
    const int y = aPosition.y;
    std::vector<Vector2Int> candidates{{x - 1, y}, {x, y + 1}, {x + 1, y}, {x, y - 1}};
    if (aIncludeDiagonals) {
        const Vector2Int corners[] = {{x - 1, y + 1}, {x + 1, y + 1}, {x + 1, y - 1}, {x - 1, y - 1}};
        candidates.insert(candidates.end(), std::begin(corners), std::end(corners));
    }
    std::erase_if(candidates, [this](Vector2Int p) { return p.x < 0 || p.y < 0 || p.x > _size.x || p.y > _size.y; });
    std::vector<Cell*> result;
    for (const Ref<Cell>& ref : _cells) {
        Cell* cell = ref.Get();
        if (cell && std::find(candidates.begin(), candidates.end(), cell->position) != candidates.end()) result.push_back(cell);
    }
    return result;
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
    std::stable_sort(ordered.begin(), ordered.end(), [&](const Cell* a, const Cell* b) { return distance(a) < distance(b); });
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
    EventItemMerged.Invoke(aCell);
    EventBoardChanged.Invoke();
}

void MergeBoard::CallEventItemRemoved()
{
    EventItemRemoved.Invoke();
    EventBoardChanged.Invoke();
}
