#pragma once
// The battle scenery's assets, named by GUID (the MD5 of the resource path): the stage border template and
// the scrolling background pictures. Also the battle strip's world scale, which the main scene and the
// content are laid out against.
#include <memory>

class SceneObject;

class SceneryTemplates {
public:
    static constexpr const char* BORDER_PATH = "Battle/StageBorder";
    static constexpr const char* BORDER_GUID = "0287ce858e20f063e206356dd20f48fa";
    static constexpr int BORDER_LAYER = 6;
    static constexpr int BORDER_SORTING_ORDER = 5;
    static constexpr int BACKGROUND_SORTING_ORDER = -10;

    // One background piece is a full screen wide, so three of them cover the screen with one to spare
    // while the first one slides out on the left.
    static constexpr float BACKGROUND_DISTANCE = 1080.0f;
    static constexpr float DESTROY_DISTANCE = -1620.0f;  // the first piece's right edge has just left the screen
    static constexpr int BACKGROUND_PART_COUNT = 3;
    // The pictures' feet line sits 160 units above their bottom edge; this puts it on the hero's feet (y 380).
    static constexpr float BACKGROUND_Y = 700.0f;

    static void Register();
    static std::unique_ptr<SceneObject> BuildBorder();
};
