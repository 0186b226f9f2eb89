/*
 * Reports when the transition's show and hide animations finish, first as an event and then
 * through a one-shot callback. Both connections are made in Show and released once a hide has
 * finished, so a hide with no Show before it reports nothing.
 */
#include "ui/TransitionView.h"

#include "ui/PreloaderView.h"

void TransitionView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("preloader", preloader);
}

void TransitionView::Show(bool aInstant)
{
    _subOnFinishedShowFinished = showBehavior.OnFinished.Connect(this, &TransitionView::ShowFinished);
    _subOnFinishedHideFinished = hideBehavior.OnFinished.Connect(this, &TransitionView::HideFinished);
    ShowView(aInstant);
}

void TransitionView::Hide(bool aInstant) { HideView(aInstant); }

void TransitionView::ShowFinished()
{
    EventShowComplete.Invoke();
    // Cleared before the call, so a callback that sets a new one keeps it.
    Callback callback = std::move(_showFinishCallback);
    // A moved-from std::function has an unspecified value, so it is set to null explicitly.
    _showFinishCallback = nullptr;
    if (callback) callback();
}

void TransitionView::HideFinished()
{
    EventHideComplete.Invoke();
    Callback callback = std::move(_hideFinishCallback);
    _hideFinishCallback = nullptr;
    if (callback) callback();
    _subOnFinishedShowFinished.Reset();
    _subOnFinishedHideFinished.Reset();
}
