/*
 * Relays the transition view's completions to the game. Show and Hide each hand the view a lambda
 * that raises this controller's event and then runs the callback stored by OnShowComplete or
 * OnHideComplete. Those setters only store, so they are called before the Show or Hide they belong
 * to.
 */
#include "ui/TransitionController.h"

#include "ui/PreloaderView.h"

void TransitionController::Init()
{
    CreateView(*this, "UI/TransitionView/TransitionView");
    if (TransitionView* v = view()) v->HideView(true);
}

void TransitionController::Show(bool aInstant)
{
    TransitionView* v = view();
    if (!v) return;
    // The view dies with this controller (Destroy, or the Menu going with the scene), so it never calls a
    // controller that is gone.
    v->OnShowComplete([this] {
        // The event comes first, so a callback that a listener sets here still runs in this same
        // completion.
        EventShowComplete.Invoke();
        Callback callback = std::move(_finishShowingCallback);
        // Emptied before the call, so a callback may store a successor that waits for the next
        // completion.
        _finishShowingCallback = nullptr;
        if (callback) callback();
    });
    v->Show(aInstant);
}

void TransitionController::Hide(bool /*aInstant*/)
{
    TransitionView* v = view();
    if (!v) return;
    // Registered anew for each Hide, because the view gives up its callback after one use, and
    // before the hiding starts so that an early finish is not missed.
    v->OnHideComplete([this] {
        EventHideComplete.Invoke();
        Callback callback = std::move(_finishHidingCallback);
        _finishHidingCallback = nullptr;
        if (callback) callback();
    });
    v->Hide(false);
}

TransitionController& TransitionController::OnShowComplete(Callback aCallback)
{
    _finishShowingCallback = std::move(aCallback);
    return *this;
}

TransitionController& TransitionController::OnHideComplete(Callback aCallback)
{
    _finishHidingCallback = std::move(aCallback);
    return *this;
}

TransitionController& TransitionController::ShowPreloader(bool aVisible)
{
    if (TransitionView* v = view())
        if (PreloaderView* p = v->preloader.Get()) aVisible ? p->Show(true) : p->Hide(true);
    return *this;
}

TransitionController& TransitionController::ShowPreloaderImmediately(bool aVisible)
{
    if (TransitionView* v = view())
        if (PreloaderView* p = v->preloader.Get()) aVisible ? p->Show(false) : p->Hide(false);
    return *this;
}
