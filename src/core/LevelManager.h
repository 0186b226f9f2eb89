#pragma once
// Loads and unloads the levels of a preset through the LevelLoader beside it: by index, by name or at random,
// with one-shot callbacks chained onto each call.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class LevelLoader;
class LevelsPreset;

class LevelManager final : public Component {
public:
    using Callback = std::function<void()>;
    static constexpr std::string_view SENDER = "[LevelManager]";

    struct RandomLevelItem {
        int levelIndex = 0;
        float probability = 1.0f;
    };

    void DeclareFields(Fields& aFields) override;
    void Awake() override;

    std::string LastScene() const;
    std::vector<std::string> ScenesHistory() const;
    bool IsLevelLoaded() const;
    int TotalLevels() const;

    LevelManager& LoadLevel(int aIndex);
    LevelManager& LoadLevel(const std::string& aName);
    LevelManager& LoadRandom();
    LevelManager& UnloadLevel(const std::string& aName);
    LevelManager& UnloadCurrentAndLoad(int aIndex);
    LevelManager& UnloadCurrentAndLoad(const std::string& aName);
    LevelManager& UnloadCurrentAndLoadRandom();
    // Replace the pending one-shot callback; each runs once and is then cleared.
    LevelManager& OnLoaded(Callback aCallback);
    LevelManager& OnUnloaded(Callback aCallback);

    // The level the random choice picks next (the weights move on with every call).
    int GetRandomLevelIndex();
    const std::vector<RandomLevelItem>& randomLevels() const { return _randomLevels; }

    OwnedEvent<LevelManager> EventFinishLoading;

    LevelsPreset* levelsPreset = nullptr;
    bool setLoadedSceneAsActive = false;

private:
    bool IsValidIndex(int aIndex) const;
    void BuildRandomLevels();
    void FinishLoading(const std::string& aName);
    void BeginUnloading();
    Callback FinishLoadingCallback(const std::string& aName);
    Callback BeginUnloadingCallback();

    Ref<LevelLoader> _loader;
    std::vector<RandomLevelItem> _randomLevels;
    bool _randomLevelsBuilt = false;
    Callback _loadedCallback;
    Callback _unloadedCallback;
};
