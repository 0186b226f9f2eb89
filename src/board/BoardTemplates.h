#pragma once
// The board's object templates, built in code: every board item (a picture on its own canvas with a
// pointer raycaster, the item and its companions) and the light and dark cells the generator lays out.
// Content names them by their GUIDs.
#include <memory>
#include <string>

class SceneObject;

class BoardTemplates {
public:
    static constexpr const char* ITEM_PATH = "Board/Item/Item";
    static constexpr const char* ITEM_GUID = "board-item";
    static constexpr const char* CELL_LIGHT_GUID = "board-cell-light";
    static constexpr const char* CELL_DARK_GUID = "board-cell-dark";
    static constexpr const char* SELECTION_PATH = "Board/Selection/Selection";
    static constexpr const char* SELECTION_GUID = "board-selection";
    static constexpr float CELL_SIZE = 150.0f;
    // Space kept between an item's picture and its cell's edge, in reference units.
    static constexpr float ITEM_INSET = 6.0f;

    static void Register();
    static std::unique_ptr<SceneObject> BuildItem();
    static std::unique_ptr<SceneObject> BuildCell(const std::string& aSprite);
    // Gold brackets over the selected cell; the pointer goes through them to the item.
    static std::unique_ptr<SceneObject> BuildSelection();
};
