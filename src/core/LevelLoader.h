#pragma once
// Loads level scenes additively from content/scenes/<name>.json, each under one root object named after the
// scene, and unloads them again. Every load and unload completes on a later frame, never inside the call.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class SceneObject;

class LevelLoader final : public Component {
public:
    using Callback = std::function<void()>;

    void DeclareFields(Fields& aFields) override { aFields.Authored("scenesDirectory", scenesDirectory); }

    // Where scenes are read when scenesDirectory is empty; the game sets its content folder's scenes.
    static void SetDefaultScenesDirectory(std::string aDirectory);
    static std::string DefaultScenesDirectory();

    // aFinished runs once the scene is in place; a scene that cannot be read is logged and never finishes.
    void AsyncLoading(std::string aSceneName, Callback aFinished = {});
    // Removes every loaded copy of the scene; aBegin runs as the removal begins.
    void AsyncUnloading(std::string aSceneName, Callback aBegin = {});
    // Removes the most recently loaded scene (when there is one) and loads aSceneName in the same step.
    void UnloadCurrentAndLoad(std::string aSceneName, Callback aUnloadBegin = {}, Callback aLoadFinished = {});

    bool HasScene() const;
    // Every scene loaded so far, oldest first; unloading keeps the entry.
    const std::vector<std::string>& scenesHistory() const { return _scenesHistory; }
    // The root the scene was loaded under (the latest copy), or null.
    SceneObject* GetScene(std::string_view aSceneName) const;
    const std::string& activeScene() const { return _activeScene; }
    void SetActiveScene(std::string aSceneName) { _activeScene = std::move(aSceneName); }

    std::string scenesDirectory;

private:
    struct LoadedScene {
        std::string name;
        Ref<SceneObject> root;
    };

    Task<void> LoadTask(std::string aSceneName, Callback aFinished);
    Task<void> UnloadTask(std::string aSceneName, Callback aBegin);
    Task<void> UnloadCurrentAndLoadTask(std::string aSceneName, Callback aUnloadBegin, Callback aLoadFinished);
    bool LoadNow(const std::string& aSceneName);
    bool UnloadNow(const std::string& aSceneName, const Callback& aBegin);
    std::string ScenePath(const std::string& aSceneName) const;

    std::vector<LoadedScene> _loaded;
    std::vector<std::string> _scenesHistory;
    std::string _activeScene;
};
