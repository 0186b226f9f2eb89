/*
 * Passes level requests to the LevelLoader on the same object, after turning an index or a random
 * draw into a scene name from the preset. Each request hands the loader closures that lead back to
 * FinishLoading or BeginUnloading, which fire the event and the one-shot callbacks. As the loader
 * answers on a later frame, OnLoaded and OnUnloaded may be chained after the request that they
 * belong to. Awake must have found the loader first; without one, requests do nothing.
 */
#include "core/LevelManager.h"

#include "core/ADebug.h"
#include "core/LevelLoader.h"
#include "core/LevelsPreset.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
// Added to each weight per draw. A level just picked restarts at 0, so after three draws of other
// levels it weighs about 0.15.
constexpr float PROBABILITY_GROWTH = 0.05f;
}

void LevelManager::DeclareFields(Fields& aFields)
{
    aFields.Authored("levelsPreset", levelsPreset).Authored("setLoadedSceneAsActive", setLoadedSceneAsActive);
}

void LevelManager::Awake()
{
    _loader = GetComponent<LevelLoader>();
    // The condition passed here is the failure case, not the expected one.
    ADebug::Assert(!_loader, "LevelLoader component is required on the same object!", SENDER, this);
}

std::string LevelManager::LastScene() const
{
    const LevelLoader* loader = _loader.Get();
    if (!loader || loader->scenesHistory().empty()) return {};
    // The history keeps unloaded scenes, so this may name one that is no longer there.
    return loader->scenesHistory().back();
}

std::vector<std::string> LevelManager::ScenesHistory() const
{
    const LevelLoader* loader = _loader.Get();
    return loader ? loader->scenesHistory() : std::vector<std::string>{};
}

bool LevelManager::IsLevelLoaded() const
{
    const LevelLoader* loader = _loader.Get();
    return loader && loader->HasScene();
}

int LevelManager::TotalLevels() const
{
    ADebug::Assert(levelsPreset == nullptr, "LevelsPreset is not set!", SENDER, this);
    return levelsPreset ? static_cast<int>(levelsPreset->levels.size()) : 0;
}

bool LevelManager::IsValidIndex(int aIndex) const
{
    // Reads levelsPreset without a null check, so callers must test the pointer first.
    if (aIndex >= 0 && aIndex < static_cast<int>(levelsPreset->levels.size())) return true;
    ADebug::Warning(Format("Index of level out of bounds ({0}).", aIndex), SENDER, this);
    return false;
}

LevelManager& LevelManager::LoadLevel(int aIndex)
{
    ADebug::Assert(levelsPreset == nullptr, "LevelsPreset is not set!", SENDER, this);
    // The order matters: the null test has to come before IsValidIndex. A refused index leaves the
    // manager unchanged and the chain usable.
    if (!levelsPreset || !IsValidIndex(aIndex)) return *this;
    return LoadLevel(levelsPreset->levels[static_cast<std::size_t>(aIndex)].sceneName);
}

LevelManager& LevelManager::LoadLevel(const std::string& aName)
{
    if (LevelLoader* loader = _loader.Get()) loader->AsyncLoading(aName, FinishLoadingCallback(aName));
    return *this;
}

LevelManager& LevelManager::LoadRandom() { return LoadLevel(GetRandomLevelIndex()); }

LevelManager& LevelManager::UnloadLevel(const std::string& aName)
{
    if (LevelLoader* loader = _loader.Get()) loader->AsyncUnloading(aName, BeginUnloadingCallback());
    return *this;
}

LevelManager& LevelManager::UnloadCurrentAndLoad(int aIndex)
{
    ADebug::Assert(levelsPreset == nullptr, "LevelsPreset is not setted!", SENDER, this);
    if (!levelsPreset || !IsValidIndex(aIndex)) return *this;
    return UnloadCurrentAndLoad(levelsPreset->levels[static_cast<std::size_t>(aIndex)].sceneName);
}

LevelManager& LevelManager::UnloadCurrentAndLoad(const std::string& aName)
{
    if (LevelLoader* loader = _loader.Get())
        loader->UnloadCurrentAndLoad(aName, BeginUnloadingCallback(), FinishLoadingCallback(aName));
    return *this;
}

LevelManager& LevelManager::UnloadCurrentAndLoadRandom() { return UnloadCurrentAndLoad(GetRandomLevelIndex()); }

LevelManager& LevelManager::OnLoaded(Callback aCallback)
{
    _loadedCallback = std::move(aCallback);
    return *this;
}

LevelManager& LevelManager::OnUnloaded(Callback aCallback)
{
    _unloadedCallback = std::move(aCallback);
    return *this;
}

void LevelManager::BuildRandomLevels()
{
    // Set before the preset is looked at, so the list is built at most once; a second pass would
    // append every entry again.
    _randomLevelsBuilt = true;
    ADebug::Assert(levelsPreset == nullptr, "LevelsPreset is not set", SENDER, this);
    if (!levelsPreset) return;
    // Stores the position in the preset, since the filtered list has positions of its own.
    for (std::size_t i = 0; i < levelsPreset->levels.size(); ++i)
        if (levelsPreset->levels[i].isAllowForRandomSelection)
            _randomLevels.push_back(RandomLevelItem{static_cast<int>(i), 1.0f});
}

int LevelManager::GetRandomLevelIndex()
{
    if (!_randomLevelsBuilt) BuildRandomLevels();
    // With no level allowed, index 0 is returned and the weights stay as they are; LoadLevel still
    // checks it against the preset.
    if (_randomLevels.empty()) return 0;

    float sum = 0;
    // Weights are relative and need not add up to 1, so the draw covers their current sum.
    for (const auto& l : _randomLevels) sum += l.probability;
    const float r = Random::Range(0.0f, sum);
    // Rounding cannot leave r past the running total of the last entry (the same sums in the same order),
    // but should it, the last entry is the one the draw reached.
    std::size_t chosen = _randomLevels.size() - 1;
    float s = 0;
    for (std::size_t i = 0; i < _randomLevels.size(); ++i) {
        const float p = _randomLevels[i].probability;
        // Each entry owns a stretch as long as its weight. With weights 1, 1, 1 and r = 1.4 the
        // second entry, from 1 to 2, is chosen, and the weights become 1.05, 0, 1.05.
        if (s <= r && r <= s + p) {
            chosen = i;
            break;
        }
        s += p;
    }
    for (auto& l : _randomLevels) l.probability += PROBABILITY_GROWTH;
    // Must follow the growth loop, or the chosen level would start from 0.05 instead of 0.
    _randomLevels[chosen].probability = 0;
    return _randomLevels[chosen].levelIndex;
}

void LevelManager::FinishLoading(const std::string& aName)
{
    // The active scene is set first, so listeners of the event and the callback already see it.
    if (setLoadedSceneAsActive)
        if (LevelLoader* loader = _loader.Get()) loader->SetActiveScene(aName);
    EventFinishLoading.Invoke();
    if (_loadedCallback) {
        // Moved out and cleared before the call, so the callback can register a new one through
        // OnLoaded without having it wiped afterwards.
        Callback callback = std::move(_loadedCallback);
        _loadedCallback = nullptr;
        callback();
    }
}

void LevelManager::BeginUnloading()
{
    if (!_unloadedCallback) return;
    Callback callback = std::move(_unloadedCallback);
    _unloadedCallback = nullptr;
    callback();
}

LevelManager::Callback LevelManager::FinishLoadingCallback(const std::string& aName)
{
    // The closure holds a Ref instead of a bare this, because the manager may be destroyed before
    // the loader answers; the call is then dropped.
    Ref<LevelManager> self(this);
    return [self, aName] {
        if (LevelManager* manager = self.Get()) manager->FinishLoading(aName);
    };
}

LevelManager::Callback LevelManager::BeginUnloadingCallback()
{
    Ref<LevelManager> self(this);
    return [self] {
        if (LevelManager* manager = self.Get()) manager->BeginUnloading();
    };
}
