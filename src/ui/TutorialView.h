#pragma once
// The tutorial overlay: a pointing hand (with an arrow that marks where a drag should end), a hint text and
// the icons placed on request. It is always present and shows only these parts; it never takes the pointer.
// A pointed-at control that is used raises EventClick.
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class AttackButton;
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;

class TutorialView final : public Component {
public:
    static constexpr float HIDE_DURATION = 0.1f;
    static constexpr float HAND_POP_DURATION = 0.2f;
    static constexpr float HAND_PULSE_SCALE = 1.1f;
    static constexpr float HAND_PULSE_DURATION = 0.5f;
    static constexpr float HAND_MOVE_DURATION = 1.0f;
    static constexpr float TEXT_PULSE_DURATION = 0.3f;
    static constexpr float ICON_FADE_DURATION = 0.1f;
    static constexpr float ICON_SIZE = 120.0f;
    static constexpr float TEXT_SCREEN_MARGIN = 36.0f;
    // The arrow bobs this far above the end of a drag.
    static constexpr float ARROW_LIFT = 40.0f;
    static constexpr float ARROW_BOB = 20.0f;

    OwnedEvent<TutorialView> EventClick;

    Ref<Text> hintText;
    Ref<RectTransform> hand;
    Ref<RectTransform> arrow;

    void DeclareFields(Fields& aFields) override;

    void PointToButton(Button& aButton, float aDelay);
    void PointToAttackButton(AttackButton& aButton, float aDelay);
    void FlashButtons(Button& aButton1, Button& aButton2);
    // Drops whatever pointing is waiting for a click, without a click step.
    void StopPointing();
    void PointAndMove(Vector3 aPos1, Vector3 aPos2);
    void ShowText(const Transform& aTarget, Vector2 aOffset, const std::string& aText, Color aColor, int aSize);
    void ShowText(Vector3 aPosition, const std::string& aText, Color aColor, int aSize);
    void HideText(bool aInstant);
    void HideHand(bool aInstant);
    void ShowIcon(Transform& aTarget, Vector2 aOffset, const Sprite* aSprite);
    void AnimateText();

    // Where the hand points (the finger tip), and where a pointed drag ends (the same for a tap).
    Vector3 pointFrom() const { return _pointFrom; }
    Vector3 pointTo() const { return _pointTo; }
    bool handShown() const;
    bool textShown() const;
    const std::vector<Ref<Image>>& icons() const { return _icons; }

private:
    // Drops the last pointing, places the hand on the target and brings it up after aDelay.
    void BeginPointing(const Transform& aTarget, float aDelay);
    void ShowHand();
    void ClickStep();
    void ClearIcons();
    void HideArrow();
    // Keeps a hint whole on the screen, wherever its target sits.
    void KeepTextOnScreen();
    void SetText(const std::string& aText, Color aColor, int aSize);
    void OnPointedClick();
    void OnAttackPressed();
    void OnFlashClick();

    std::vector<Ref<Image>> _icons;
    Ref<Button> _pointedButton;
    Ref<AttackButton> _pointedAttackButton;
    Ref<Button> _flashButton1;
    Ref<Button> _flashButton2;
    // A delayed hand belongs to the pointing that asked for it; a click or a newer pointing voids it.
    int _pointing = 0;
    Vector3 _pointFrom;
    Vector3 _pointTo;
    // Each drops its connection with this component.
    Subscription _subEventPointerDown;
    Subscription _subFlashClick1;
    Subscription _subFlashClick2;
    Subscription _subOnClickOnPointedClick;
};
