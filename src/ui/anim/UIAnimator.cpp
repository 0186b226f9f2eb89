/*
 * Turns animation data into tweens on a rectangle, or into an immediate jump to the end values.
 * Play sends a loop to StartLoop; for other kinds it works out where each part starts and ends
 * from the rest values and the kind, then hands the pair to Move, Rotate, Scale and Fade. The
 * tweens and delayed callbacks carry the rectangle as target and the kind's id, and that pair is
 * how StopAllOfKind and IsPlaying find them. Showing and hiding also switch the canvas group's
 * interaction on and off.
 */
#include "ui/anim/UIAnimator.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/tween/DOVirtual.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {
// 0 → 1 → 0 (pulse) or 0 → 1 → 0 → −1 → 0 (swing) over one cycle, each leg eased and mirrored on the way back.
float Wave(float aP, Ease aEase, bool aSwing)
{
    // The phase is stretched so that each leg runs the ease from 0 to 1 or back. With a linear
    // ease a pulse gives 0.5 at phases 0.25 and 0.75; a swing gives 0.5 at 0.125 and 0.375, then
    // −0.5 at 0.625 and 0.875.
    if (!aSwing) return aP < 0.5f ? Easing::Evaluate(aEase, 2 * aP) : Easing::Evaluate(aEase, 2 - 2 * aP);
    if (aP < 0.25f) return Easing::Evaluate(aEase, 4 * aP);
    if (aP < 0.5f) return Easing::Evaluate(aEase, 2 - 4 * aP);
    if (aP < 0.75f) return -Easing::Evaluate(aEase, 4 * aP - 2);
    return -Easing::Evaluate(aEase, 4 - 4 * aP);
}

// Brings an angle difference into −180 to 180 degrees, but leaves whole turns as they are: 350
// becomes −10 and −270 becomes 90, while 720 stays 720. The small tolerance lets a turn that is
// slightly off through float rounding still count as whole.
double AnimatorWrapTurn(double aDelta)
{
    const double turns = aDelta / 360.0;
    if (aDelta != 0.0 && std::fabs(turns - std::round(turns)) < 1e-6) return aDelta;
    double d = std::fmod(aDelta, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

// The canvas-group rule, applied by every part so views that play part by part follow it too.
void ApplyInteractionRule(RectTransform& aRect, UIAnimationType aType)
{
    // Loop, Punch and State leave the group's flags alone. A show or hide adds a canvas group if
    // there is none, even when the fade part is off.
    if (aType == UIAnimationType::Hide) UIAnimator::DisableInteraction(aRect);
    if (aType == UIAnimationType::Show) UIAnimator::EnableInteraction(aRect);
}

void Configure(const Tween& aTween, RectTransform& aRect, const UIAnimation& aAnimation, const UIAnimationPart& aPart)
{
    // The setters are called on a local copy of the handle because the parameter is const. Target
    // and id must both be set, or the kind's stop and query would miss this tween.
    Tween t = aTween;
    t.SetDelay(aPart.startDelay).SetEase(aPart.ease).SetUpdate(true).SetTarget(&aRect).SetId(UIAnimator::KindId(aAnimation.animationType));
}

// One looping part: a cycle tween whose value is the wave's phase.
void Loop(RectTransform& aRect, const UIAnimationPart& aPart, std::function<void(float)> aApply)
{
    Tween t = DOVirtual::Float(0.0f, 1.0f, aPart.duration,
                               [apply = std::move(aApply), ease = aPart.ease, swing = aPart.swing](float aP) {
                                   apply(Wave(aP, ease, swing));
                               });
    // The tween itself stays linear because Wave already applies the part's ease to each leg;
    // easing here as well would bend the curve twice. Restart suits the wave, which is back at
    // rest at the end of a cycle, so the next one begins without a jump.
    t.SetEase(Ease::Linear)
        .SetLoops(aPart.loops, LoopType::Restart)
        .SetDelay(aPart.startDelay)
        .SetUpdate(true)
        .SetTarget(&aRect)
        .SetId(UIAnimator::KindId(UIAnimationType::Loop));
}
} // namespace

// These ids are the shared key between starting and stopping: Configure, Loop and Play tag tweens
// with them, and StopAllOfKind and IsPlaying search by them. The last return only serves a value
// outside the enum.
const char* UIAnimator::KindId(UIAnimationType aType)
{
    switch (aType) {
    case UIAnimationType::Show: return "UIAnimation.Show";
    case UIAnimationType::Hide: return "UIAnimation.Hide";
    case UIAnimationType::Loop: return "UIAnimation.Loop";
    case UIAnimationType::Punch: return "UIAnimation.Punch";
    case UIAnimationType::State: return "UIAnimation.State";
    }
    return "UIAnimation";
}

// ---- from and to ----------------------------------------------------------------------------------------

Vector3 UIAnimator::MoveFrom(const RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest)
{
    const UIMovePart& m = aAnimation.move;
    switch (aAnimation.animationType) {
    case UIAnimationType::Show:
        return m.direction == UIMoveDirection::CustomPosition ? m.customPosition : OffScreenPosition(aRect, aRest, m.direction);
    // A hide starts from where the view is now, not from rest, so hiding a view in the middle of
    // its show does not make it jump.
    case UIAnimationType::Hide: return aRect.anchoredPosition3D();
    default: return aRest;
    }
}

Vector3 UIAnimator::MoveTo(const RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest)
{
    const UIMovePart& m = aAnimation.move;
    switch (aAnimation.animationType) {
    case UIAnimationType::Show: return aRest;
    case UIAnimationType::Hide:
        return m.direction == UIMoveDirection::CustomPosition ? m.customPosition : OffScreenPosition(aRect, aRest, m.direction);
    // Punch and State end up here too: they run from rest to rest + by and stay there, as Play
    // adds no way back.
    default: return aRest + m.by;
    }
}

Vector3 UIAnimator::RotateFrom(const RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest)
{
    switch (aAnimation.animationType) {
    case UIAnimationType::Show: return aAnimation.rotate.rotation;
    case UIAnimationType::Hide: {
        // From the current angles, taken the short way to the target (whole authored turns still spin).
        const Vector3 now = aRect.localEulerAngles();
        const Vector3 to = aAnimation.rotate.rotation;
        // Start angles are rewritten relative to the target. From 350 to 0 the difference −350
        // wraps to 10, so the start becomes −10 and the view turns 10 degrees instead of 350. From
        // 0 to 360 the difference is a whole turn, so the start stays 0 and the view spins once.
        return {static_cast<float>(to.x - AnimatorWrapTurn(to.x - now.x)), static_cast<float>(to.y - AnimatorWrapTurn(to.y - now.y)),
                static_cast<float>(to.z - AnimatorWrapTurn(to.z - now.z))};
    }
    default: return aRest;
    }
}

Vector3 UIAnimator::RotateTo(const RectTransform&, const UIAnimation& aAnimation, Vector3 aRest)
{
    switch (aAnimation.animationType) {
    case UIAnimationType::Show: return aRest;
    case UIAnimationType::Hide: return aAnimation.rotate.rotation;
    default: return aRest + aAnimation.rotate.by;
    }
}

Vector3 UIAnimator::ScaleFrom(const RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest)
{
    switch (aAnimation.animationType) {
    case UIAnimationType::Show: return aAnimation.scale.scale;
    case UIAnimationType::Hide: return aRect.localScale();
    default: return aRest;
    }
}

Vector3 UIAnimator::ScaleTo(const RectTransform&, const UIAnimation& aAnimation, Vector3 aRest)
{
    switch (aAnimation.animationType) {
    case UIAnimationType::Show: return aRest;
    case UIAnimationType::Hide: return aAnimation.scale.scale;
    default: return aRest + aAnimation.scale.by;
    }
}

float UIAnimator::FadeFrom(RectTransform& aRect, const UIAnimation& aAnimation, float aRest)
{
    switch (aAnimation.animationType) {
    case UIAnimationType::Show: return aAnimation.fade.alpha;
    // Reading the current alpha adds a canvas group when the object has none, which is why the
    // rectangle is not const here.
    case UIAnimationType::Hide: return GetCanvasGroup(aRect).alpha;
    default: return aRest;
    }
}

float UIAnimator::FadeTo(RectTransform&, const UIAnimation& aAnimation, float aRest)
{
    switch (aAnimation.animationType) {
    case UIAnimationType::Show: return aRest;
    case UIAnimationType::Hide: return aAnimation.fade.alpha;
    // Alpha stays within 0 to 1: a rest of 0.8 with by 0.5 ends at 1, not 1.3.
    default: return Mathf::Clamp01(aRest + aAnimation.fade.by);
    }
}

// ---- parts ------------------------------------------------------------------------------------------------

void UIAnimator::Move(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aFrom, Vector3 aTo, bool aInstant)
{
    // Comes before the enabled check, so a show or hide switches interaction even through a part
    // that is turned off.
    ApplyInteractionRule(aRect, aAnimation.animationType);
    const UIMovePart& p = aAnimation.move;
    if (!p.enabled) return;
    if (aInstant) {
        // An instant change writes the end value only. It makes no tween, and it does not stop one
        // that is already running.
        aRect.SetAnchoredPosition3D(aTo);
        return;
    }
    Configure(DOAnchorPos3D(aRect, aTo, p.duration).From(aFrom), aRect, aAnimation, p);
}

void UIAnimator::Rotate(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aFrom, Vector3 aTo, bool aInstant)
{
    ApplyInteractionRule(aRect, aAnimation.animationType);
    const UIRotatePart& p = aAnimation.rotate;
    if (!p.enabled) return;
    if (aInstant) {
        aRect.SetLocalEulerAngles(aTo);
        return;
    }
    // RotateFrom has already chosen the direction, so the angles must be used as given; a mode
    // that takes the shortest path would drop authored whole turns.
    Configure(DOLocalRotate(aRect, aTo, p.duration, RotateMode::FastBeyond360).From(aFrom), aRect, aAnimation, p);
}

void UIAnimator::Scale(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aFrom, Vector3 aTo, bool aInstant)
{
    ApplyInteractionRule(aRect, aAnimation.animationType);
    const UIScalePart& p = aAnimation.scale;
    if (!p.enabled) return;
    if (aInstant) {
        aRect.SetLocalScale(aTo);
        return;
    }
    Configure(DOScale(aRect, aTo, p.duration).From(aFrom), aRect, aAnimation, p);
}

void UIAnimator::Fade(RectTransform& aRect, const UIAnimation& aAnimation, float aFrom, float aTo, bool aInstant)
{
    ApplyInteractionRule(aRect, aAnimation.animationType);
    const UIFadePart& p = aAnimation.fade;
    if (!p.enabled) return;
    CanvasGroup& group = GetCanvasGroup(aRect);
    if (aInstant) {
        group.alpha = aTo;
        return;
    }
    // Written before the tween is made, so the view already has its start alpha while a start
    // delay runs.
    group.alpha = aFrom;
    Ref<CanvasGroup> handle(group);
    // Targets the rectangle, like the other parts, so the kind's stop finds it; the group is on the same object.
    Configure(Tweens::FromTo<float>(aFrom, aTo, p.duration,
                                    [handle](float aAlpha) {
                                        // The group is looked up again for each step, so a tween
                                        // that outlives it does nothing.
                                        if (CanvasGroup* g = handle.Get()) g->alpha = aAlpha;
                                    }),
              aRect, aAnimation, p);
}

// ---- loops ------------------------------------------------------------------------------------------------

void UIAnimator::MoveLoop(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest)
{
    if (!aAnimation.move.enabled) return;
    Ref<RectTransform> rect(aRect);
    const Vector3 by = aAnimation.move.by;
    // Rest and by are copied into the callback, so later edits to the animation do not reach a
    // running loop. With rest y 100 and by 20 a swing goes 100, 120, 100, 80, 100.
    Loop(aRect, aAnimation.move, [rect, aRest, by](float aPhase) {
        if (RectTransform* r = rect.Get()) r->SetAnchoredPosition3D(aRest + by * aPhase);
    });
}

void UIAnimator::RotateLoop(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest)
{
    if (!aAnimation.rotate.enabled) return;
    Ref<RectTransform> rect(aRect);
    const Vector3 by = aAnimation.rotate.by;
    Loop(aRect, aAnimation.rotate, [rect, aRest, by](float aPhase) {
        if (RectTransform* r = rect.Get()) r->SetLocalEulerAngles(aRest + by * aPhase);
    });
}

void UIAnimator::ScaleLoop(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest)
{
    if (!aAnimation.scale.enabled) return;
    Ref<RectTransform> rect(aRect);
    const Vector3 by = aAnimation.scale.by;
    Loop(aRect, aAnimation.scale, [rect, aRest, by](float aPhase) {
        if (RectTransform* r = rect.Get()) r->SetLocalScale(aRest + by * aPhase);
    });
}

void UIAnimator::FadeLoop(RectTransform& aRect, const UIAnimation& aAnimation, float aRest)
{
    if (!aAnimation.fade.enabled) return;
    Ref<CanvasGroup> group(GetCanvasGroup(aRect));
    const float by = aAnimation.fade.by;
    Loop(aRect, aAnimation.fade, [group, aRest, by](float aPhase) {
        // The clamp flattens whatever leaves the 0 to 1 range: at rest 1 with by 0.3, a swing
        // stays at 1 for the first half and dips to 0.7 in the second.
        if (CanvasGroup* g = group.Get()) g->alpha = Mathf::Clamp01(aRest + by * aPhase);
    });
}

bool UIAnimator::StartLoop(RectTransform& aRect, const UIAnimation& aAnimation, const UIRestValues& aRest)
{
    // With no part enabled this returns before the stop below, so a loop that is already running
    // carries on.
    if (!aAnimation.Enabled()) return false;
    // Completing brings each part back to rest, so the new cycles start where the old ones would end.
    StopAllOfKind(aRect, UIAnimationType::Loop, true);
    // Each call skips its own part when that is disabled, so they can be made without checks.
    MoveLoop(aRect, aAnimation, aRest.position);
    RotateLoop(aRect, aAnimation, aRest.rotation);
    ScaleLoop(aRect, aAnimation, aRest.scale);
    FadeLoop(aRect, aAnimation, aRest.alpha);
    return true;
}

// ---- whole animations -------------------------------------------------------------------------------------

void UIAnimator::Play(RectTransform& aRect, const UIAnimation& aAnimation, const UIRestValues& aRest, bool aInstant,
                      Callback aOnStart, Callback aOnFinished)
{
    // A loop has no end to report, so aOnFinished is dropped. aOnStart runs at once, without
    // waiting for start delays and even if no part was enabled. Interaction is not touched.
    if (aAnimation.animationType == UIAnimationType::Loop) {
        StartLoop(aRect, aAnimation, aRest);
        if (aOnStart) aOnStart();
        return;
    }
    ApplyInteractionRule(aRect, aAnimation.animationType);
    const bool reset = aInstant;
    // A disabled part is put at rest, so a fade-only show also corrects a position left by an
    // earlier hide. An enabled part is left alone unless the change is instant, because a hide
    // reads its start from the current value. Apart from loops, nothing already running is stopped
    // here; StopAllOfKind does that.
    if (reset || !aAnimation.move.enabled) aRect.SetAnchoredPosition3D(aRest.position);
    Move(aRect, aAnimation, MoveFrom(aRect, aAnimation, aRest.position), MoveTo(aRect, aAnimation, aRest.position), aInstant);
    if (reset || !aAnimation.rotate.enabled) aRect.SetLocalEulerAngles(aRest.rotation);
    Rotate(aRect, aAnimation, RotateFrom(aRect, aAnimation, aRest.rotation), RotateTo(aRect, aAnimation, aRest.rotation), aInstant);
    if (reset || !aAnimation.scale.enabled) aRect.SetLocalScale(aRest.scale);
    Scale(aRect, aAnimation, ScaleFrom(aRect, aAnimation, aRest.scale), ScaleTo(aRect, aAnimation, aRest.scale), aInstant);
    // Only an existing group is written. A Punch or State without a fade therefore does not gain a
    // canvas group just to have its alpha set.
    if (reset || !aAnimation.fade.enabled)
        if (auto* g = aRect.gameObject().GetComponent<CanvasGroup>()) g->alpha = aRest.alpha;
    Fade(aRect, aAnimation, FadeFrom(aRect, aAnimation, aRest.alpha), FadeTo(aRect, aAnimation, aRest.alpha), aInstant);

    // With nothing to wait for, both callbacks run before Play returns, start first, so a caller
    // must have its own state ready before the call.
    if (aInstant || !aAnimation.Enabled()) {
        if (aOnStart) aOnStart();
        if (aOnFinished) aOnFinished();
        return;
    }
    const char* id = KindId(aAnimation.animationType);
    // Callbacks share the parts' target and id, so stopping the kind covers them as well. For
    // parts with delays 0.1 and 0.3 and durations of 0.5, start fires at 0.1 and finish at 0.8.
    if (aOnStart) DOVirtual::DelayedCall(aAnimation.StartDelay(), std::move(aOnStart)).SetTarget(&aRect).SetId(id);
    if (aOnFinished) DOVirtual::DelayedCall(aAnimation.TotalDuration(), std::move(aOnFinished)).SetTarget(&aRect).SetId(id);
}

int UIAnimator::StopAllOfKind(RectTransform& aRect, UIAnimationType aType, bool aComplete)
{
    // Matches rectangle and kind together, so stopping a view's loop leaves its show or hide
    // running.
    return Tweens::Kill(&aRect, KindId(aType), aComplete);
}

bool UIAnimator::IsPlaying(RectTransform& aRect, UIAnimationType aType)
{
    return Tweens::IsTweening(&aRect, KindId(aType), true);
}

// ---- canvas group -----------------------------------------------------------------------------------------

CanvasGroup& UIAnimator::GetCanvasGroup(RectTransform& aRect)
{
    SceneObject& o = aRect.gameObject();
    if (auto* g = o.GetComponent<CanvasGroup>()) return *g;
    return o.AddComponent<CanvasGroup>();
}

void UIAnimator::EnableInteraction(RectTransform& aRect)
{
    CanvasGroup& g = GetCanvasGroup(aRect);
    g.interactable = true;
    g.blocksRaycasts = true;
}

void UIAnimator::DisableInteraction(RectTransform& aRect)
{
    CanvasGroup& g = GetCanvasGroup(aRect);
    // Both flags change together: the first stops the controls from reacting, the second lets
    // pointer input through to what lies behind the view.
    g.interactable = false;
    g.blocksRaycasts = false;
}

void UIAnimator::ResetToRest(RectTransform& aRect, const UIRestValues& aRest)
{
    // This adds a canvas group when there is none, so the alpha at the end has one to go to.
    // Tweens are not stopped here, and one still running would overwrite these values on its next
    // step.
    EnableInteraction(aRect);
    aRect.SetAnchoredPosition3D(aRest.position);
    aRect.SetLocalEulerAngles(aRest.rotation);
    aRect.SetLocalScale(aRest.scale);
    if (auto* g = aRect.gameObject().GetComponent<CanvasGroup>()) g->alpha = aRest.alpha;
}

// ---- positions --------------------------------------------------------------------------------------------

Vector3 UIAnimator::OffScreenPosition(const RectTransform& aRect, Vector3 aRest, UIMoveDirection aDirection)
{
    // MoveFrom and MoveTo use the custom position themselves, so a direct call with this direction
    // just gets the rest position back.
    if (aDirection == UIMoveDirection::CustomPosition) return aRest;
    const Canvas* canvas = aRect.gameObject().GetComponentInParent<Canvas>(true);
    const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const RectTransform* area = root ? root->rectTransform() : nullptr;
    // The search for a canvas includes the object itself. A view that is its own root canvas
    // cannot be measured against itself, so its parent's rectangle is used, or the reference
    // screen below if it has none.
    if (area == &aRect) area = aRect.parentRect();

    // Bounds in world space; the rectangle's shifted from where it is now to its rest position.
    auto bounds = [](const RectTransform& aR, Vector3& aMin, Vector3& aMax) {
        Vector3 c[4];
        aR.GetWorldCorners(c);
        // Growing the box over the four corners gives an upright box even when the rectangle is
        // rotated.
        aMin = aMax = c[0];
        for (const Vector3& p : c) {
            aMin = Vector3::Min(aMin, p);
            aMax = Vector3::Max(aMax, p);
        }
    };
    const Transform* parent = aRect.parent();
    const Matrix4x4 toWorld = parent ? parent->localToWorldMatrix() : Matrix4x4::identity;
    Vector3 rMin, rMax;
    bounds(aRect, rMin, rMax);
    // Anchored positions are in the parent's space and corners in world space, so the offset to
    // rest is converted first. It is a difference, not a point, so the parent's own position must
    // not be added. A view now 500 below its rest gets its box moved up by 500 at parent scale 1.
    const Vector3 shift = toWorld.MultiplyVector(aRest - aRect.anchoredPosition3D());
    rMin += shift;
    rMax += shift;
    Vector3 aMin, aMax;
    if (area) {
        bounds(*area, aMin, aMax);
    } else {
        // No canvas above: the reference screen around the parent's origin.
        const Vector3 half = toWorld.MultiplyVector({540.0f, 960.0f, 0.0f});
        const Vector3 o = toWorld.MultiplyPoint3x4(Vector3::zero);
        // The absolute values keep the minimum below the maximum when the parent is mirrored or
        // turned.
        aMin = o - Vector3(std::fabs(half.x), std::fabs(half.y), 0.0f);
        aMax = o + Vector3(std::fabs(half.x), std::fabs(half.y), 0.0f);
    }
    float dx = 0.0f, dy = 0.0f;
    const bool left = aDirection == UIMoveDirection::Left || aDirection == UIMoveDirection::TopLeft ||
                      aDirection == UIMoveDirection::BottomLeft;
    const bool right = aDirection == UIMoveDirection::Right || aDirection == UIMoveDirection::TopRight ||
                       aDirection == UIMoveDirection::BottomRight;
    const bool top = aDirection == UIMoveDirection::Top || aDirection == UIMoveDirection::TopLeft ||
                     aDirection == UIMoveDirection::TopRight;
    const bool bottom = aDirection == UIMoveDirection::Bottom || aDirection == UIMoveDirection::BottomLeft ||
                        aDirection == UIMoveDirection::BottomRight;
    // The view's far edge is brought to the area's near edge. With an area from 0 to 1080 and a
    // view from 100 to 980, left gives 0 − 980 = −980 and right gives 1080 − 100 = 980. A corner
    // direction sets both dx and dy.
    if (left) dx = aMin.x - rMax.x;
    if (right) dx = aMax.x - rMin.x;
    if (top) dy = aMax.y - rMin.y;
    if (bottom) dy = aMin.y - rMax.y;
    if (aDirection == UIMoveDirection::Center) {
        // The distance between the two centres: for an area from 0 to 1080 and a view from 100 to
        // 300 it is (1080 − 400) / 2 = 340, which takes the centre from 200 to 540.
        dx = (aMin.x + aMax.x - rMin.x - rMax.x) / 2.0f;
        dy = (aMin.y + aMax.y - rMin.y - rMax.y) / 2.0f;
    }
    const Matrix4x4 toLocal = parent ? parent->worldToLocalMatrix() : Matrix4x4::identity;
    // The world offset goes back into the parent's space before it is added to rest; under a
    // parent scaled by 0.5, 100 world units become 200 local ones.
    return aRest + toLocal.MultiplyVector({dx, dy, 0.0f});
}
