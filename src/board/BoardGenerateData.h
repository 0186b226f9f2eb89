#pragma once
// How the board generator lays out and seeds a board: cell templates used in turn (a checkerboard with two),
// the grid size, the margin around it, and the items and containers it may seed.
#include <vector>

#include "board/ItemLink.h"
#include "platform/DataAsset.h"
#include "platform/MathFields.h"
#include "platform/Resources.h"
#include "platform/render/Sprite.h"

class BoardGenerateData final : public DataAsset {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("backgroundImage", backgroundImage)
            .Required("cellTemplates", cellTemplates)
            .Required("boardSize", boardSize)
            .Authored("borderOffset", borderOffset)
            .Authored("randomItems", randomItems)
            .Authored("itemsChance", itemsChance, FieldRange::Percent())
            .Authored("containers", containers)
            .Authored("lockedNearEdges", lockedNearEdges)
            .Authored("frozenNearLocked", frozenNearLocked);
    }

    const Sprite* backgroundImage = nullptr;
    std::vector<AssetReference> cellTemplates;
    Vector2 boardSize;  // columns, rows
    Vector2 borderOffset;
    std::vector<ItemLink> randomItems;
    int itemsChance = 0;  // percent per cell
    std::vector<ItemLink> containers;
    bool lockedNearEdges = true;
    bool frozenNearLocked = true;  // carried for the editor
};
