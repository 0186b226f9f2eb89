/*
 * Turns a scene name into a JSON file path, reads the file's objects and hangs them under one new
 * root in the owner's scene. The public calls only start coroutines, which wait a frame and then
 * run LoadNow or UnloadNow. Both work on _loaded, whose entries hold a Ref to the root and so show
 * when that root has gone.
 */
#include "core/LevelLoader.h"

#include "core/GameApp.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
struct LevelLoaderState {
    std::string scenesDirectory;
};
} // namespace

void LevelLoader::SetDefaultScenesDirectory(std::string aDirectory)
{
    Context::Get<LevelLoaderState>().scenesDirectory = std::move(aDirectory);
}

std::string LevelLoader::DefaultScenesDirectory()
{
    const std::string& set = Context::Get<LevelLoaderState>().scenesDirectory;
    // An empty setting counts as unset, so the path falls back to the "scenes" folder under the
    // game's content directory.
    return set.empty() ? GameApp::DefaultContentDir() + "/scenes" : set;
}

std::string LevelLoader::ScenePath(const std::string& aSceneName) const
{
    // The component's own directory wins over the shared default: "levels" and "Forest" give
    // "levels/Forest.json".
    return (scenesDirectory.empty() ? DefaultScenesDirectory() : scenesDirectory) + "/" + aSceneName + ".json";
}

void LevelLoader::AsyncLoading(std::string aSceneName, Callback aFinished)
{
    // Name and callback are moved into the coroutine's by-value parameters, so they outlive this
    // call.
    LoadTask(std::move(aSceneName), std::move(aFinished)).Forget();
}

void LevelLoader::AsyncUnloading(std::string aSceneName, Callback aBegin)
{
    UnloadTask(std::move(aSceneName), std::move(aBegin)).Forget();
}

void LevelLoader::UnloadCurrentAndLoad(std::string aSceneName, Callback aUnloadBegin, Callback aLoadFinished)
{
    UnloadCurrentAndLoadTask(std::move(aSceneName), std::move(aUnloadBegin), std::move(aLoadFinished)).Forget();
}

Task<void> LevelLoader::LoadTask(std::string aSceneName, Callback aFinished)
{
    co_await Tasks::NextFrame();
    if (LoadNow(aSceneName) && aFinished) aFinished();
}

Task<void> LevelLoader::UnloadTask(std::string aSceneName, Callback aBegin)
{
    co_await Tasks::NextFrame();
    UnloadNow(aSceneName, aBegin);
}

Task<void> LevelLoader::UnloadCurrentAndLoadTask(std::string aSceneName, Callback aUnloadBegin, Callback aLoadFinished)
{
    co_await Tasks::NextFrame();
    for (auto it = _loaded.rbegin(); it != _loaded.rend(); ++it) {
        if (!it->root) continue;
        // Copied because UnloadNow erases the entry that the iterator points at; for the same
        // reason the loop must stop after the call.
        const std::string current = it->name;
        UnloadNow(current, aUnloadBegin);
        break;
    }
    // Loading goes ahead even when nothing was there to unload.
    if (LoadNow(aSceneName) && aLoadFinished) aLoadFinished();
}

bool LevelLoader::LoadNow(const std::string& aSceneName)
{
    std::vector<std::unique_ptr<SceneObject>> objects;
    try {
        // Reading comes before any change to the scene or the lists, so a ContentError leaves both
        // as they were.
        objects = SceneLoader::ReadFile(ScenePath(aSceneName));
    } catch (const ContentError& e) {
        Log::Error(Format("Scene \"{0}\" cannot be loaded: {1}", aSceneName, e.what()), this);
        return false;
    }
    Scene* scene = gameObject().scene();
    if (!scene) return false;
    auto root = SceneObject::CreateDormant(aSceneName);
    // The children are attached first, so the root enters the scene complete.
    for (auto& o : objects) root->AddChild(std::move(o));
    SceneObject& placed = scene->AddRoot(std::move(root));
    _loaded.push_back(LoadedScene{aSceneName, Ref<SceneObject>(placed)});
    _scenesHistory.push_back(aSceneName);
    return true;
}

bool LevelLoader::UnloadNow(const std::string& aSceneName, const Callback& aBegin)
{
    bool found = false;
    // An entry whose root is already destroyed does not count as loaded.
    for (const auto& s : _loaded) found = found || (s.name == aSceneName && s.root);
    if (!found) {
        Log::Warning(Format("Scene \"{0}\" is not loaded, nothing to unload.", aSceneName), this);
        return false;
    }
    // Runs before anything is destroyed or erased, so the callback can still reach the scene
    // through GetScene.
    if (aBegin) aBegin();
    for (auto it = _loaded.begin(); it != _loaded.end();) {
        if (it->name == aSceneName) {
            if (SceneObject* root = it->root.Get()) Destroy(root);
            // Erasing returns the next valid position, so only the other branch advances.
            it = _loaded.erase(it);
        } else {
            ++it;
        }
    }
    if (_activeScene == aSceneName) _activeScene.clear();
    return true;
}

bool LevelLoader::HasScene() const
{
    for (const auto& s : _loaded)
        if (s.root) return true;
    return false;
}

SceneObject* LevelLoader::GetScene(std::string_view aSceneName) const
{
    for (auto it = _loaded.rbegin(); it != _loaded.rend(); ++it)
        if (it->name == aSceneName)
            if (SceneObject* root = it->root.Get()) return root;
    return nullptr;
}
