#pragma once
// The lobby screen's controller: shows "Level N" for the saved progress and waits for one tap; the one-shot
// callback runs on that tap only.
#include <functional>

#include "platform/Event.h"
#include "ui/LobbyView.h"
#include "ui/ViewController.h"

class LobbyController final : public ViewController<LobbyView> {
public:
    OwnedEvent<LobbyController> EventClick;

    void Init() override;
    void Show(bool aInstant) override;
    void Hide(bool aInstant) override;
    LobbyController& OnClick(std::function<void()> aCallback);
    void ClickHandler();

private:
    std::function<void()> _clickEvent;
    // Each drops its connection with this component.
    Subscription _subEventClick;
};
