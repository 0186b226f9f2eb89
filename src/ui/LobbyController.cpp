/*
 * Shows the saved level number and waits for a tap, which goes from the view's EventClick through
 * ClickHandler to the listeners and the one-shot callback, and then hides the screen.
 */
#include "ui/LobbyController.h"

#include "persistence/SaveBox.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/Text.h"
#include "ui/widgets/LocalizedText.h"

void LobbyController::Init()
{
    CreateView(*this, "UI/LobbyView/LobbyView");
    if (LobbyView* v = view()) v->HideView(true);
}

void LobbyController::Show(bool aInstant)
{
    LobbyView* v = view();
    if (!v) return;
    // The save is read on every Show, so the label follows progress made since the last one.
    if (::Text* t = v->levelText.Get()) LocalizedText::Set(*t, "lobby.level", {ToText(SaveBoxLoader::Load().displayLevelIndex)});
    if (Button* b = v->clickAreaButton.Get()) b->interactable = true;
    v->AddListeners();
    v->ShowView(aInstant);
    _subEventClick = v->EventClick.Connect(this, &LobbyController::ClickHandler);
}

void LobbyController::Hide(bool aInstant)
{
    LobbyView* v = view();
    if (!v) return;
    v->RemoveListeners();
    v->HideView(aInstant);
    _subEventClick.Reset();
}

LobbyController& LobbyController::OnClick(std::function<void()> aCallback)
{
    _clickEvent = std::move(aCallback);
    return *this;
}

void LobbyController::ClickHandler()
{
    EventClick.Invoke();
    // The callback is moved out and the member cleared before the call, because a moved-from
    // std::function has no specified content. It also lets the callback register the next one
    // through OnClick.
    std::function<void()> callback = std::move(_clickEvent);
    _clickEvent = nullptr;
    if (callback) callback();
    Hide(false);
}
