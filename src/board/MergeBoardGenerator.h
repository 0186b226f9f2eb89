#pragma once
// Edit-time tool: lays out the board's cells from its generate data (named "Cell {row}x{column}", placed
// on a grid centred in the container, templates in turn so that two make a checkerboard), seeds them with
// random items and containers, locking those on the border, and writes the layout as scene content. The
// running game never calls it.
#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class BoardGenerateData;
class Image;
class RectTransform;
class SceneObject;

class MergeBoardGenerator final : public Component {
public:
    void DeclareFields(Fields& aFields) override;

    void GenerateBoard();
    // The cells under aContainer as scene-content objects: name, rectangle, picture and grid position.
    static nlohmann::json CellsContent(const SceneObject& aContainer);

    BoardGenerateData* _boardGenerateData = nullptr;
    Ref<RectTransform> cellsContainer;
    Ref<Image> backgroundImage;

private:
    void Seed(SceneObject& aCell, int aColumn, int aRow);

    int _containerIndex = 0;
};
