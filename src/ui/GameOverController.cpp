/*
 * Passes a press of the view's restart button on to the game and then takes the screen down. Show
 * connects to the view and Hide disconnects.
 */
#include "ui/GameOverController.h"

void GameOverController::Init()
{
    CreateView(*this, "UI/GameOverView/GameOverView");
    if (GameOverView* v = view()) v->HideView(true);
}

void GameOverController::Show(bool aInstant)
{
    GameOverView* v = view();
    if (!v) return;
    v->AddListener();
    v->ShowView(aInstant);
    if (!_subscribed) {
        _subEventRestart = v->EventRestart.Connect(this, &GameOverController::RestartHandler);
        _subscribed = true;
    }
}

void GameOverController::Hide(bool aInstant)
{
    GameOverView* v = view();
    if (!v) return;
    v->RemoveListener();
    v->HideView(aInstant);
    // Pairs with the flag set in Show, so repeated Show or Hide calls neither connect twice nor
    // reset twice.
    if (_subscribed) {
        _subEventRestart.Reset();
        _subscribed = false;
    }
}

GameOverController& GameOverController::OnRestart(std::function<void()> aCallback)
{
    _restartEvent = std::move(aCallback);
    return *this;
}

void GameOverController::RestartHandler()
{
    EventRestart.Invoke();
    // The callback is emptied before it runs, so one it registers through OnRestart is kept for
    // the next restart.
    if (auto callback = std::exchange(_restartEvent, nullptr)) callback();
    Hide(false);
}
