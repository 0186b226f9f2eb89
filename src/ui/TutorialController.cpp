/*
 * Runs tutorial steps over one TutorialView, which Init creates under the game's canvas and
 * Destroy removes. A step can lock buttons, hand in a callback with OnClick and point at a
 * control; Listen then waits for the view's EventClick, and ClickHandler ends the step. Calls that
 * go to the view do nothing while there is none.
 */
#include "ui/TutorialController.h"

#include <algorithm>
#include <utility>

#include "core/Game.h"
#include "core/ObjectFactory.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "ui/AttackButton.h"
#include "ui/ViewController.h"

void TutorialController::DeclareFields(Fields& aFields) { aFields.Injected(_game); }

void TutorialController::Init()
{
    // Fills _game, which the next line needs to find the canvas the view is created under.
    KeshInject::Inject(*this);
    _view = ObjectFactory::Create<TutorialView>(PATH, GameCanvasTransform(_game.Get()));
    if (TutorialView* v = _view.Get()) {
        v->HideHand(true);
        v->HideText(true);
    }
}

void TutorialController::Destroy()
{
    // The leading :: picks the free function; a plain Destroy would resolve to this method.
    if (TutorialView* v = _view.Get()) ::Destroy(v->gameObject());
    _view.Reset();
}

TutorialController& TutorialController::LockView(const SceneObject* aView, Button* aExtrudeButton)
{
    return LockView(aView, std::vector<Button*>{aExtrudeButton});
}

TutorialController& TutorialController::LockView(const SceneObject* aView, const std::vector<Button*>& aExtrudeButtons)
{
    if (!aView) return *this;
    std::vector<Button*> buttons;
    aView->GetComponentsInChildren<Button>(buttons, true);
    for (Button* button : buttons) {
        // A button that is already off is not recorded, so UnlockView does not switch on something
        // the lock never switched off.
        if (!button->interactable) continue;
        if (std::find(aExtrudeButtons.begin(), aExtrudeButtons.end(), button) != aExtrudeButtons.end()) continue;
        _lockedButtons.emplace_back(button);
        button->SetInteractable(false);
    }
    return *this;
}

void TutorialController::UnlockView()
{
    // A button destroyed since it was locked gives null here and is skipped.
    for (const Ref<Button>& b : _lockedButtons)
        if (Button* button = b.Get()) button->SetInteractable(true);
}

// One subscription at a time, however often a control is pointed at.
void TutorialController::Listen()
{
    if (TutorialView* v = _view.Get()) {
        _subEventClick.Reset();
        _subEventClick = v->EventClick.Connect(this, &TutorialController::ClickHandler);
    }
}

void TutorialController::PointToButton(Button& aButton, float aDelay)
{
    Listen();
    if (TutorialView* v = _view.Get()) v->PointToButton(aButton, aDelay);
}

void TutorialController::PointToAttackButton(AttackButton& aButton, float aDelay)
{
    Listen();
    if (TutorialView* v = _view.Get()) v->PointToAttackButton(aButton, aDelay);
}

void TutorialController::FlashButtons(Button& aButton1, Button& aButton2)
{
    Listen();
    if (TutorialView* v = _view.Get()) v->FlashButtons(aButton1, aButton2);
}

void TutorialController::StopPointing()
{
    // Locked buttons stay locked; freeing them is left to ClickHandler or a direct UnlockView.
    _onClickHandler = nullptr;
    if (TutorialView* v = _view.Get()) {
        _subEventClick.Reset();
        v->StopPointing();
        v->HideHand(false);
    }
}

void TutorialController::PointAndMove(Vector3 aPos1, Vector3 aPos2)
{
    if (TutorialView* v = _view.Get()) v->PointAndMove(aPos1, aPos2);
}

void TutorialController::HideHand()
{
    if (TutorialView* v = _view.Get()) v->HideHand(true);
}

void TutorialController::ShowIcon(Transform& aTransform, Vector3 aOffset, const Sprite* aSprite)
{
    // The view takes a flat offset, so z is dropped: (10, 20, 5) becomes (10, 20).
    if (TutorialView* v = _view.Get()) v->ShowIcon(aTransform, {aOffset.x, aOffset.y}, aSprite);
}

void TutorialController::ShowText(const Transform& aTransform, Vector3 aOffset, const std::string& aText, Color aColor, int aSize)
{
    if (TutorialView* v = _view.Get()) v->ShowText(aTransform, {aOffset.x, aOffset.y}, aText, aColor, aSize);
}

void TutorialController::ShowText(Vector3 aPosition, const std::string& aText, Color aColor, int aSize)
{
    if (TutorialView* v = _view.Get()) v->ShowText(aPosition, aText, aColor, aSize);
}

void TutorialController::HideText(bool aInstant)
{
    if (TutorialView* v = _view.Get()) v->HideText(aInstant);
}

void TutorialController::AnimateText()
{
    if (TutorialView* v = _view.Get()) v->AnimateText();
}

TutorialController& TutorialController::OnClick(std::function<void()> aCallback)
{
    // Replaces a callback that is still waiting. Pointing does not touch it, so it can be set
    // before or after the pointing call.
    _onClickHandler = std::move(aCallback);
    return *this;
}

void TutorialController::ClickHandler()
{
    // Disconnected first, so that a listener below can point at the next control and keep its new
    // subscription.
    _subEventClick.Reset();
    UnlockView();
    EventClick.Invoke();
    // Taken out first: the callback may hand in the next one.
    std::function<void()> callback = std::move(_onClickHandler);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly, and
    // before the call, so that a handler set by the callback survives.
    _onClickHandler = nullptr;
    if (callback) callback();
}
