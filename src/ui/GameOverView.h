#pragma once
// The game-over screen: one restart button, which raises EventRestart while the screen is shown.
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/UIView.h"

class Button;

class GameOverView final : public UIView {
public:
    void DeclareFields(Fields& aFields) override;

    void AddListener();
    void RemoveListener();

    OwnedEvent<GameOverView> EventRestart;
    Ref<Button> restartButton;

private:
    void OnRestartClick() { EventRestart.Invoke(); }

    bool _listening = false;
    // Each drops its connection with this component.
    Subscription _subOnClick;
};
