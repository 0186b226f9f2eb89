#pragma once
// The scene's bootstrapper: registers the central services in the container, builds the screen registry,
// and on its first frame starts the game flow and applies the remote advert pacing.
#include <memory>
#include <string_view>

#include "core/KeshAbstractBootstrapper.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Canvas;
class GameManager;
class Menu;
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
    Menu& menu() const { return *_menu; }
    bool hasMenu() const { return _menu != nullptr; }

    // The UI canvas every view is created under.
    Ref<Canvas> canvas;

protected:
    void Configure(IInjectContainer& aContainer) override;
    void InitializeUI();

private:
    // A saved timer's name belongs to a container on the board or to a consumable.
    static bool OwnsTimer(std::string_view aName);

    Ref<LevelManager> _levelManager;
    Ref<GameManager> _gameManager;
    std::unique_ptr<SharedData> _sharedData;
    std::unique_ptr<Menu> _menu;
    bool _configSubscribed = false;
    // Each drops its connection with this component.
    Subscription _subEventConfigUpdate;
};
