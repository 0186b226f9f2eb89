/*
 * Rebuilds the cell grid under a container and turns such a grid into JSON. Generation clears the
 * old cells, checks the templates, sizes the board and then walks it row by row from the top left,
 * creating, placing and seeding each cell. Seeding rolls for a random item first and for the next
 * unused container second. The JSON part is independent: it reads whatever cells the given
 * container holds.
 */
#include "board/MergeBoardGenerator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "board/BoardGenerateData.h"
#include "board/Cell.h"
#include "board/ItemSpawner.h"
#include "platform/Instantiate.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/Text.h"

void MergeBoardGenerator::DeclareFields(Fields& aFields)
{
    aFields.Authored("_boardGenerateData", _boardGenerateData)
        .Authored("cellsContainer", cellsContainer)
        .Authored("backgroundImage", backgroundImage);
}

void MergeBoardGenerator::GenerateBoard()
{
    const BoardGenerateData* data = _boardGenerateData;
    RectTransform* container = cellsContainer.Get();
    if (!data || !container || data->cellTemplates.empty()) {
        Log::Error("MergeBoardGenerator: generate data, cell container and cell templates are needed");
        return;
    }
    SceneObject& containerObject = container->gameObject();
    // Goes from the last child to the first, so the indices still to visit hold even if a
    // destroyed child leaves the list at once.
    for (int i = containerObject.childCount() - 1; i >= 0; --i) Destroy(containerObject.GetChild(i));
    // Each generation hands out the containers from the start of their list again.
    _containerIndex = 0;
    if (Image* background = backgroundImage.Get()) background->sprite = data->backgroundImage;

    std::vector<const SceneObject*> templates;
    for (const AssetReference& ref : data->cellTemplates) {
        const SceneObject* prototype = ref.Prototype();
        if (!prototype || !prototype->rectTransform()) {
            Log::Error(Format("MergeBoardGenerator: no cell template at {0}", ref.guid));
            return;
        }
        templates.push_back(prototype);
    }
    // The first template sets the spacing for the whole grid, so the other templates need the same
    // size to fit it.
    const Vector2 cellSize = templates.front()->rectTransform()->sizeDelta();
    const int columns = static_cast<int>(data->boardSize.x);
    const int rows = static_cast<int>(data->boardSize.y);
    // The top left corner of a grid centred on the origin: 7 columns and 9 rows of 100 by 100
    // cells give (-350, 450), and a board of 700 by 900 plus the border offset on each side.
    const Vector2 start(-static_cast<float>(columns) * 0.5f * cellSize.x, static_cast<float>(rows) * 0.5f * cellSize.y);
    if (RectTransform* own = gameObject().rectTransform())
        own->SetSizeDelta(Vector2(std::fabs(start.x) * 2 + 2 * data->borderOffset.x, std::fabs(start.y) * 2 + 2 * data->borderOffset.y));

    const int count = static_cast<int>(templates.size());
    for (int y = 0; y < rows; ++y) {
        // Each row starts one template further on. With three templates, row 0 runs 0, 1, 2 and
        // row 1 runs 1, 2, 0.
        int index = y % count;
        for (int x = 0; x < columns; ++x) {
            SceneObject& cellObject = Instantiate(*templates[static_cast<std::size_t>(index)], &containerObject);
            index = (index + 1) % count;
            // The name puts the row first, while the position below puts the column first.
            cellObject.SetName(Format("Cell {0}x{1}", y, x));
            if (Cell* cell = cellObject.GetComponent<Cell>()) cell->position = Vector2Int(x, y);
            // Places the cell by its centre, with rows growing downwards. In the 7 by 9 example,
            // cell (0, 0) lands at (-300, 400) and cell (1, 0) at (-200, 400).
            if (RectTransform* rect = cellObject.rectTransform())
                rect->SetAnchoredPosition(Vector2(cellSize.x * static_cast<float>(x) + cellSize.x / 2 + start.x,
                                                  start.y - (cellSize.y * static_cast<float>(y) + cellSize.y / 2)));
            Seed(cellObject, x, y);
        }
    }
}

void MergeBoardGenerator::Seed(SceneObject& aCell, int aColumn, int aRow)
{
    const BoardGenerateData& data = *_boardGenerateData;
    const ItemLink* link = nullptr;
    // The upper bound is excluded, as the index draw below relies on, so the roll is one of 101
    // values from 0 to 100. An itemsChance of 20 passes for 0 to 19, that is 20 times in 101.
    const int r = Random::Range(0, 101);
    if (!data.randomItems.empty() && r < data.itemsChance) {
        // Rolled afresh only when no random item was chosen. With an itemsChance of 20 and
        // containers left, a cell gets a container in about 24% of cases: 81/101 times 30/101.
        link = &data.randomItems[static_cast<std::size_t>(Random::Range(0, static_cast<int>(data.randomItems.size())))];
    } else if (Random::Range(0, 101) < 30 && _containerIndex < static_cast<int>(data.containers.size())) {
        // Advancing the index places each list entry at most once per generation; entries left
        // when the grid ends are not placed.
        link = &data.containers[static_cast<std::size_t>(_containerIndex++)];
    }
    if (!link) return;
    const int columns = static_cast<int>(data.boardSize.x);
    const int rows = static_cast<int>(data.boardSize.y);
    // The outermost ring of cells; on a board one or two cells wide that is every cell.
    const bool border = aColumn == 0 || aRow == 0 || aColumn == columns - 1 || aRow == rows - 1;
    ItemSpawner::Create(aCell, *link, data.lockedNearEdges && border ? ItemState::Locked : ItemState::Active);
}

nlohmann::json MergeBoardGenerator::CellsContent(const SceneObject& aContainer)
{
    nlohmann::json cells = nlohmann::json::array();
    for (int i = 0; i < aContainer.childCount(); ++i) {
        const SceneObject* child = aContainer.GetChild(i);
        const Cell* cell = child && !child->IsDestroyed() ? child->GetComponent<Cell>() : nullptr;
        const RectTransform* rect = child ? child->rectTransform() : nullptr;
        // Skips children that are destroyed but still listed, and those that are not cells or have
        // no rectangle.
        if (!cell || !rect) continue;
        nlohmann::json components = nlohmann::json::array();
        if (const Image* image = child->GetComponent<Image>()) {
            nlohmann::json sprite;
            FieldTraits<const Sprite*>::Write(image->sprite, sprite);
            components.push_back({{"type", "Image"}, {"sprite", sprite}});
        }
        // The JSON library turns a list of name and value pairs into an object and a plain list of
        // numbers into an array, so the position is written as [column, row].
        components.push_back({{"type", "Cell"}, {"position", {cell->position.x, cell->position.y}}});
        cells.push_back({{"name", child->GetName()},
                         {"transform",
                          {{"type", "RectTransform"},
                           {"sizeDelta", {rect->sizeDelta().x, rect->sizeDelta().y}},
                           {"anchoredPosition", {rect->anchoredPosition().x, rect->anchoredPosition().y}}}},
                         {"components", components}});
    }
    return cells;
}
