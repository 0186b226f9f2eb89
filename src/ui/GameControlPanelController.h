#pragma once
// The control panel's controller: finds the panel already in the scene and keeps it on screen.
#include "ui/GameControlPanelView.h"
#include "ui/ViewController.h"

class GameControlPanelController final : public ViewController<GameControlPanelView> {
public:
    void Init() override;
};
