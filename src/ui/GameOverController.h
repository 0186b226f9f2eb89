#pragma once
// The game-over screen: shown after a stage is failed; its restart asks the game to restart the stage and
// hides the screen. A second press during the hide does nothing.
#include <functional>

#include "platform/Event.h"
#include "ui/GameOverView.h"
#include "ui/ViewController.h"

class GameOverController final : public ViewController<GameOverView> {
public:
    void Init() override;
    void Show(bool aInstant) override;
    void Hide(bool aInstant) override;
    // Called once, at the next restart.
    GameOverController& OnRestart(std::function<void()> aCallback);

    OwnedEvent<GameOverController> EventRestart;

private:
    void RestartHandler();

    std::function<void()> _restartEvent;
    bool _subscribed = false;
    // Each drops its connection with this component.
    Subscription _subEventRestart;
};
