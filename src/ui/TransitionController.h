#pragma once
// The transition screen: shown instantly when the game starts, hidden with its animation once the level is
// ready. Its one-shot callbacks run once and are cleared; its events are raised every time.
#include <functional>

#include "platform/Event.h"
#include "ui/TransitionView.h"
#include "ui/ViewController.h"

class TransitionController final : public ViewController<TransitionView> {
public:
    using Callback = std::function<void()>;

    OwnedEvent<TransitionController> EventShowComplete;
    OwnedEvent<TransitionController> EventHideComplete;

    void Init() override;
    void Show(bool aInstant) override;
    // Always animated, whatever aInstant says.
    void Hide(bool aInstant) override;

    TransitionController& OnShowComplete(Callback aCallback);
    TransitionController& OnHideComplete(Callback aCallback);
    TransitionController& ShowPreloader(bool aVisible);
    TransitionController& ShowPreloaderImmediately(bool aVisible);

private:
    Callback _finishShowingCallback;
    Callback _finishHidingCallback;
};
