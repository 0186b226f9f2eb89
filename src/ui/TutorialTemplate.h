#pragma once
// Builds the tutorial overlay's template (the hand, the arrow that marks where a drag ends, the hint text)
// from code and content/views/TutorialView.json, and registers it by the tutorial's resource path.
#include <memory>

#include "platform/SceneObject.h"

class TutorialTemplate {
public:
    // Above the board and the control panel, below the dialogs (50) and the transition.
    static constexpr int SORTING_ORDER = 45;
    static constexpr float HAND_SIZE = 230.0f;
    static constexpr float ARROW_SIZE = 96.0f;

    static void Register();
    static std::unique_ptr<SceneObject> Build();
};
