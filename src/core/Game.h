#pragma once
// The scene's bootstrapper: registers the central services in the container, builds the screen registry,
// and on its first frame starts the game flow and applies the remote advert pacing.
#include <memory>

#include "core/KeshAbstractBootstrapper.h"
#include "platform/Ref.h"

class GameManager;
class LevelManager;
class SharedData;

class Game final : public KeshAbstractBootstrapper {
public:
    Game();
    ~Game() override;

    void DeclareFields(Fields& aFields) override;
    void Start() override;
    void OnDestroy() override;

    // Runs once, when the remote configuration first reports an update.
    void UpdateConfigHandler();

    LevelManager* levelManager() const;

protected:
    void Configure(IInjectContainer& aContainer) override;

private:
    Ref<LevelManager> _levelManager;
    Ref<GameManager> _gameManager;
    std::unique_ptr<SharedData> _sharedData;
    bool _configSubscribed = false;
};
