#pragma once
// Builds the control panel's template (its widgets, skins and animations) from code and the tuning in
// content/ui/GameControlPanelView.json, and registers it by its resource path.
#include <memory>
#include <string>

#include "platform/SceneObject.h"

class GameControlPanelTemplate {
public:
    static constexpr const char* PATH = "UI/GameControlPanelView/GameControlPanelView";

    // The tuning is read when the template is first loaded, from ui/GameControlPanelView.json under the
    // sprites' content root; missing tuning keeps the built-in values.
    static void Register();
    static std::unique_ptr<SceneObject> Build(const std::string& aTuningFile);
};
