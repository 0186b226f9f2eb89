#pragma once
// Builds the control panel's template (its widgets, skins and animations) from code and the tuning in
// content/ui/GameControlPanelView.json, and registers it by its resource path.
#include <memory>
#include <string>

#include "platform/SceneObject.h"

class GameControlPanelTemplate {
public:
    static constexpr const char* PATH = "UI/GameControlPanelView/GameControlPanelView";

    // aContentDir holds ui/GameControlPanelView.json; missing tuning keeps the built-in values.
    static void Register(const std::string& aContentDir);
    static std::unique_ptr<SceneObject> Build(const std::string& aTuningFile);
};
