#pragma once
// The game-over screen: shown after a stage is failed; its restart asks the game to restart the stage.
#include "platform/Event.h"
#include "ui/GameOverView.h"
#include "ui/ViewController.h"

class GameOverController final : public ViewController<GameOverView> {
public:
    void Init() override;
    Event<> EventRestart;
};
