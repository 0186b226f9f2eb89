#pragma once
// The tutorial's tools over its overlay: locking and unlocking a view's buttons, pointing at a control (the
// next use of it unlocks what was locked, raises EventClick and calls the one-shot callback), moving the
// hand between two points, and the hint text and icons. Its view is always present; Show and Hide do nothing.
#include <functional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/KeshInject.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "ui/IController.h"
#include "ui/TutorialView.h"

class AttackButton;
class Button;
class SceneObject;
class Sprite;
class Transform;

class TutorialController final : public IController {
public:
    static constexpr const char* PATH = "UI/TutorialView/TutorialView";

    OwnedEvent<TutorialController> EventClick;

    void DeclareFields(Fields& aFields);

    void Init() override;
    void Show(bool /*aInstant*/) override {}
    void Hide(bool /*aInstant*/) override {}
    void Destroy() override;

    TutorialView* view() const { return _view.Get(); }
    Game* game() const { return _game.Get(); }

    // Makes every interactable button under aView (inactive ones too) but the extruded ones non-interactable,
    // and remembers it for UnlockView.
    TutorialController& LockView(const SceneObject* aView, Button* aExtrudeButton);
    TutorialController& LockView(const SceneObject* aView, const std::vector<Button*>& aExtrudeButtons);
    // Every button a lock ever took is made interactable again; the list is kept, so a later unlock also
    // frees what an earlier lock took.
    void UnlockView();
    const std::vector<Ref<Button>>& lockedButtons() const { return _lockedButtons; }

    void PointToButton(Button& aButton, float aDelay);
    void PointToAttackButton(AttackButton& aButton, float aDelay);
    void FlashButtons(Button& aButton1, Button& aButton2);
    // Gives up a pointing that waits for its click: no click, no callback; the hand goes.
    void StopPointing();
    void PointAndMove(Vector3 aPos1, Vector3 aPos2);
    void HideHand();
    void ShowIcon(Transform& aTransform, Vector3 aOffset, const Sprite* aSprite);
    void ShowText(const Transform& aTransform, Vector3 aOffset, const std::string& aText, Color aColor, int aSize);
    void ShowText(Vector3 aPosition, const std::string& aText, Color aColor, int aSize);
    void HideText(bool aInstant);
    void AnimateText();
    // Called once, at the next click of a pointed control.
    TutorialController& OnClick(std::function<void()> aCallback);

private:
    void Listen();
    void ClickHandler();

    Ref<TutorialView> _view;
    std::vector<Ref<Button>> _lockedButtons;
    std::function<void()> _onClickHandler;
    Inject<Game> _game;
    // Each drops its connection with this component.
    Subscription _subEventClick;
};
