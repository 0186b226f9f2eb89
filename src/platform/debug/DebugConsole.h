#pragma once
// The in-game debug console: the registered commands with their editable variables, and a window over the
// game (drawn above everything) that lists them. On the desktop F1 opens and closes it.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/debug/DebugCommand.h"

class Scene;
class SceneObject;

class DebugConsole {
public:
    // Takes the command in and sets it up (InitDefaultVariableValue).
    static DebugCommand& Register(std::unique_ptr<DebugCommand> aCommand);
    static const std::vector<std::unique_ptr<DebugCommand>>& Commands();
    static DebugCommand* Find(std::string_view aName);
    // False when no command has that name.
    static bool Run(std::string_view aName);

    // The window lives in the active scene and is built on first show.
    static void Show();
    static void Hide();
    static void Toggle();
    static bool IsShown();
    static SceneObject* Window();
    // F1 toggles the window in this scene.
    static void InstallKeys(Scene& aScene);
};
