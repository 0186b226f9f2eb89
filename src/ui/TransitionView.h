#pragma once
// The full-screen curtain with the spinner that covers the scene while a level is prepared.
#include <functional>

#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/UIView.h"

class PreloaderView;

class TransitionView final : public UIView {
public:
    using Callback = std::function<void()>;

    OwnedEvent<TransitionView> EventShowComplete;
    OwnedEvent<TransitionView> EventHideComplete;
    Ref<PreloaderView> preloader;

    void DeclareFields(Fields& aFields) override;

    void OnShowComplete(Callback aCallback) { _showFinishCallback = std::move(aCallback); }
    void OnHideComplete(Callback aCallback) { _hideFinishCallback = std::move(aCallback); }
    // Subscribes to its own behaviours' finish, then shows.
    void Show(bool aInstant);
    void Hide(bool aInstant);

private:
    void ShowFinished();
    void HideFinished();

    Callback _showFinishCallback;
    Callback _hideFinishCallback;
    // Each drops its connection with this component.
    Subscription _subOnFinishedHideFinished;
    Subscription _subOnFinishedShowFinished;
};
