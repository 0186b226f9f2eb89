/*
 * Draws the tutorial's hand, arrow, hint and icons with tweens and turns the use of a pointed
 * control into one EventClick. Each way of pointing at a control first drops the previous one,
 * then subscribes to the control; its handler drops the pointing again and runs ClickStep, which
 * clears hint and icons before raising the event. Endless tweens drive the hand, arrow and text,
 * so methods that show or hide one of these parts kill its running tweens first. A part whose
 * reference is empty is skipped.
 */
#include "ui/TutorialView.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "pools/TaskUtil.h"
#include "ui/AttackButton.h"
#include "ui/widgets/LocalizedText.h"

void TutorialView::DeclareFields(Fields& aFields)
{
    aFields.Authored("hintText", hintText).Authored("hand", hand).Authored("arrow", arrow);
}

bool TutorialView::handShown() const
{
    const RectTransform* h = hand.Get();
    return h && h->gameObject().activeSelf();
}

bool TutorialView::textShown() const
{
    const Text* t = hintText.Get();
    return t && t->gameObject().activeSelf();
}

void TutorialView::StopPointing()
{
    // Voids a hand that is still waiting for its delay: the delayed call compares this number with
    // the one it captured. The hand itself, if already shown, is left as it is.
    ++_pointing;
    _subOnClickOnPointedClick.Reset();
    _subEventPointerDown.Reset();
    _subFlashClick1.Reset();
    _subFlashClick2.Reset();
    _pointedButton = nullptr;
    _pointedAttackButton = nullptr;
    _flashButton1 = nullptr;
    _flashButton2 = nullptr;
}

void TutorialView::BeginPointing(const Transform& aTarget, float aDelay)
{
    StopPointing();
    // Read after StopPointing has raised the counter. If it goes from 4 to 5, the delayed call
    // holds 5; a click or a new pointing makes it 6, and the late call does nothing.
    const int pointing = _pointing;
    Ref<TutorialView> self(this);
    TaskUtil::RunWithDelay(aDelay, [self, pointing] {
        if (TutorialView* v = self.Get(); v && v->_pointing == pointing) v->ShowHand();
    });
    // A tap has no path, so both ends are the same point; PointAndMove is what sets them apart.
    _pointFrom = _pointTo = aTarget.position();
    if (RectTransform* h = hand.Get()) h->SetPosition(_pointFrom);
    HideArrow();
}

void TutorialView::PointToButton(Button& aButton, float aDelay)
{
    // Must come before the subscription, because it calls StopPointing, which would disconnect it
    // again.
    BeginPointing(aButton.transform(), aDelay);
    _pointedButton = &aButton;
    _subOnClickOnPointedClick = aButton.onClick.Connect(this, &TutorialView::OnPointedClick);
}

void TutorialView::OnPointedClick()
{
    // The button's own action (subscribed before) has run by now.
    StopPointing();
    // Hidden before ClickStep, so a listener that brings the hand up again straight away is not
    // undone by this call.
    HideHand(false);
    ClickStep();
}

void TutorialView::PointToAttackButton(AttackButton& aButton, float aDelay)
{
    BeginPointing(aButton.transform(), aDelay);
    _pointedAttackButton = &aButton;
    // Listens for the press rather than a completed click, so the step ends as soon as the pointer
    // goes down.
    _subEventPointerDown = aButton.EventPointerDown.Connect(this, &TutorialView::OnAttackPressed);
}

void TutorialView::OnAttackPressed()
{
    // Comes before ClickStep, since a listener of EventClick may start the next pointing, and
    // stopping afterwards would cut its subscriptions.
    StopPointing();
    ClickStep();
    HideHand(false);
}

void TutorialView::FlashButtons(Button& aButton1, Button& aButton2)
{
    StopPointing();
    // The pulses are left running after the click: the buttons keep drawing the eye.
    DOScale(aButton1.transform(), aButton1.transform().localScale() * HAND_PULSE_SCALE, HAND_PULSE_DURATION)
        .SetEase(Ease::InSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
    // Starts one half-swing (0.5 s) after the first, so the two buttons pulse in opposite phase:
    // one grows while the other shrinks. The target is relative to the button's own scale, so 0.8
    // swings up to 0.88.
    DOScale(aButton2.transform(), aButton2.transform().localScale() * HAND_PULSE_SCALE, HAND_PULSE_DURATION)
        .SetEase(Ease::InSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true)
        .SetDelay(HAND_PULSE_DURATION);
    _flashButton1 = &aButton1;
    _flashButton2 = &aButton2;
    _subFlashClick1 = aButton1.onClick.Connect(this, &TutorialView::OnFlashClick);
    _subFlashClick2 = aButton2.onClick.Connect(this, &TutorialView::OnFlashClick);
}

void TutorialView::OnFlashClick()
{
    // Drops both flash subscriptions, so whichever button is clicked first ends the step and the
    // other no longer counts.
    StopPointing();
    ClickStep();
    HideHand(false);
}

void TutorialView::ShowHand()
{
    RectTransform* h = hand.Get();
    if (!h) return;
    // A shrink left over from HideHand would otherwise switch the hand off when it completes.
    DOKill(*h);
    h->SetLocalScale(Vector3::zero);
    h->gameObject().SetActive(true);
    Ref<RectTransform> handRef(h);
    // The pulse between 1 and 1.1 starts only once the pop has ended, because both tweens drive
    // the same scale. The hand is looked up again through its Ref, as it may be gone by then.
    DOScale(*h, 1.0f, HAND_POP_DURATION).SetEase(Ease::OutBack).SetUpdate(true).OnComplete([handRef] {
        if (RectTransform* r = handRef.Get())
            DOScale(*r, HAND_PULSE_SCALE, HAND_PULSE_DURATION).SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
    });
}

void TutorialView::HideHand(bool aInstant)
{
    // The arrow goes at once even when the hand shrinks away, and also when there is no hand.
    HideArrow();
    RectTransform* h = hand.Get();
    if (!h) return;
    DOKill(*h);
    if (aInstant) {
        h->gameObject().SetActive(false);
        return;
    }
    // The killed pulse may have stopped anywhere between 1 and 1.1; the shrink starts from full
    // size.
    h->SetLocalScale(Vector3::one);
    Ref<RectTransform> handRef(h);
    DOScale(*h, 0.0f, HAND_POP_DURATION).SetEase(Ease::InBack).OnComplete([handRef] {
        if (RectTransform* r = handRef.Get()) r->gameObject().SetActive(false);
    });
}

void TutorialView::HideArrow()
{
    RectTransform* a = arrow.Get();
    if (!a) return;
    DOKill(*a);
    a->gameObject().SetActive(false);
}

void TutorialView::PointAndMove(Vector3 aPos1, Vector3 aPos2)
{
    // Shows a drag without subscribing to any control, so this call alone leads to no click step.
    _pointFrom = aPos1;
    _pointTo = aPos2;
    if (RectTransform* h = hand.Get()) {
        DOKill(*h);
        h->SetLocalScale(Vector3::one);
        h->gameObject().SetActive(true);
        h->SetPosition(aPos1);
        DOMove(*h, aPos2, HAND_MOVE_DURATION).SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo);
    }
    // The arrow marks where the drag ends, bobbing over it.
    if (RectTransform* a = arrow.Get()) {
        DOKill(*a);
        a->SetLocalScale(Vector3::one);
        a->gameObject().SetActive(true);
        // With the drag ending at y = 100, the arrow swings between 140 and 160, half a second
        // each way.
        a->SetPosition(aPos2 + Vector3(0, ARROW_LIFT, 0));
        DOMove(*a, aPos2 + Vector3(0, ARROW_LIFT + ARROW_BOB, 0), HAND_PULSE_DURATION)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(true);
    }
}

void TutorialView::SetText(const std::string& aText, Color aColor, int aSize)
{
    Text* t = hintText.Get();
    if (!t) return;
    LocalizedText::Set(*t, aText);
    // Also restores the alpha that a fade-out in HideText took down to zero.
    t->color = aColor;
    t->fontSize = aSize;
    // A long hint shrinks to the width of the screen rather than running off it.
    t->resizeTextMaxSize = aSize;
}

void TutorialView::ShowText(const Transform& aTarget, Vector2 aOffset, const std::string& aText, Color aColor, int aSize)
{
    Text* t = hintText.Get();
    if (!t) return;
    DOKill(t->transform());
    // Two targets need stopping: the scale pulse from AnimateText runs on the transform, the fade
    // from HideText on the text itself.
    Tweens::Kill(t);
    t->transform().SetLocalScale(Vector3::one);
    SetText(aText, aColor, aSize);
    RectTransform* r = t->gameObject().rectTransform();
    if (r) {
        // Placed on the target in world space first, then shifted by the offset in the anchored
        // units of its parent.
        r->SetPosition(aTarget.position());
        r->SetAnchoredPosition(r->anchoredPosition() + aOffset);
    }
    KeepTextOnScreen();
    t->gameObject().SetActive(true);
}

void TutorialView::ShowText(Vector3 aPosition, const std::string& aText, Color aColor, int aSize)
{
    Text* t = hintText.Get();
    if (!t) return;
    // A fade-out still running would switch the new hint off when it ends.
    DOKill(t->transform());
    Tweens::Kill(t);
    t->transform().SetLocalScale(Vector3::one);
    SetText(aText, aColor, aSize);
    t->transform().SetPosition(aPosition);
    // Needs the new text, size and position already set, since it measures the words and corrects
    // where they stand.
    KeepTextOnScreen();
    t->gameObject().SetActive(true);
}

void TutorialView::KeepTextOnScreen()
{
    Text* t = hintText.Get();
    RectTransform* r = t ? t->gameObject().rectTransform() : nullptr;
    const RectTransform* area = r ? dynamic_cast<const RectTransform*>(r->parent()) : nullptr;
    if (!r || !area) return;
    const Rect bounds = area->rect();
    // The words, not the box they are laid out in, must stay inside.
    const Vector2 size{std::min(r->rect().width, t->preferredWidth()), std::min(r->rect().height, t->preferredHeight())};
    Vector2 at = r->anchoredPosition();
    // Half the free width less the margin. In an area 1080 wide, words 600 wide get (1080 - 600) /
    // 2 - 36 = 204, so an x of 300 becomes 204. Words too wide for the margins get 0 and sit in
    // the middle; the floor also keeps the lower clamp limit from passing the upper one.
    const float roomX = std::max(0.0f, (bounds.width - size.x) * 0.5f - TEXT_SCREEN_MARGIN);
    const float roomY = std::max(0.0f, (bounds.height - size.y) * 0.5f - TEXT_SCREEN_MARGIN);
    at.x = std::clamp(at.x, -roomX, roomX);
    at.y = std::clamp(at.y, -roomY, roomY);
    r->SetAnchoredPosition(at);
}

void TutorialView::HideText(bool aInstant)
{
    Text* t = hintText.Get();
    if (!t) return;
    DOKill(t->transform());
    Tweens::Kill(t);
    if (aInstant) {
        t->transform().SetLocalScale(Vector3::one);
        t->gameObject().SetActive(false);
        return;
    }
    // A hint that is already off has nothing to fade.
    if (!t->gameObject().activeSelf()) return;
    Ref<Text> textRef(t);
    DOFade(*t, 0.0f, HIDE_DURATION).OnComplete([textRef] {
        if (Text* text = textRef.Get()) {
            text->gameObject().SetActive(false);
            text->transform().SetLocalScale(Vector3::one);
        }
    });
}

void TutorialView::AnimateText()
{
    Text* t = hintText.Get();
    if (!t) return;
    // Call it after ShowText, which kills this pulse and sets the scale back to 1.
    DOScale(t->transform(), HAND_PULSE_SCALE, TEXT_PULSE_DURATION).SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
}

void TutorialView::ShowIcon(Transform& aTarget, Vector2 aOffset, const Sprite* aSprite)
{
    // A child of the target, so the icon follows it and goes away with it.
    SceneObject& icon = SceneObject::CreateUI("TutorialIcon", &aTarget.gameObject());
    icon.transform().SetPosition(aTarget.position());
    icon.transform().SetLocalScale(Vector3::one);
    Image& image = icon.AddComponent<Image>();
    image.sprite = aSprite;
    image.preserveAspect = true;
    // Keeps the icon from taking the press meant for the control beneath it.
    image.raycastTarget = false;
    if (RectTransform* r = icon.rectTransform()) {
        r->SetSizeDelta({ICON_SIZE, ICON_SIZE});
        r->SetAnchoredPosition(r->anchoredPosition() + aOffset);
    }
    _icons.emplace_back(&image);
}

void TutorialView::ClearIcons()
{
    for (const Ref<Image>& icon : _icons) {
        Image* image = icon.Get();
        if (!image) continue;
        // Holds the whole object, which is destroyed after the fade, not just its image. An icon
        // that went away with its target was skipped above.
        Ref<SceneObject> object(&image->gameObject());
        DOFade(*image, 0.0f, ICON_FADE_DURATION).SetUpdate(true).OnComplete([object] {
            if (SceneObject* o = object.Get()) Destroy(*o);
        });
    }
    // The list empties at once while the old icons are still fading, so icons added by the next
    // step are not mixed with them.
    _icons.clear();
}

void TutorialView::ClickStep()
{
    HideText(false);
    ClearIcons();
    // Raised last: a listener may show the next hint or icons, and clearing after it would remove
    // them.
    EventClick.Invoke();
}
