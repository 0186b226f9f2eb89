/*
 * Shows and hides a view, animated or at once, and keeps its visibility state with a progress from
 * 0 to 1. ShowView and HideView first cancel the opposite action; a Begin step then starts the
 * animation parts. An instant action finishes right there, while an animated one runs a routine
 * that follows real time and ends in the same Finish step. A finished show starts the loop
 * animation, which the next show or hide stops. The first finished hide sets _initialized, which
 * lets later hides report themselves.
 */
#include "ui/UIView.h"

#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/MathFields.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UISettings.h"
#include "ui/anim/UIAnimator.h"

// The event is held by the context, not by a view, so one subscription hears the actions of all
// views that notify through it.
Event<UIView&, UIViewBehaviorType>& UIView::onUIViewAction() { return Context::Get<UIViewActionState>().onUIViewAction; }

void UIView::DeclareFields(Fields& aFields)
{
    aFields.Authored("useCustomStartAnchoredPosition", useCustomStartAnchoredPosition)
        .Authored("customStartAnchoredPosition", customStartAnchoredPosition)
        .Authored("disableCanvasWhenHidden", disableCanvasWhenHidden)
        .Authored("disableSceneObjectWhenHidden", disableSceneObjectWhenHidden)
        .Authored("showBehavior", showBehavior)
        .Authored("hideBehavior", hideBehavior)
        .Authored("loopBehavior", loopBehavior);
}

Canvas* UIView::canvas()
{
    // Looked up on first use and then kept. A view without a canvas gets null and is searched
    // again on the next call.
    if (!_canvas) _canvas = gameObject().GetComponent<Canvas>();
    return _canvas.Get();
}

CanvasGroup& UIView::canvasGroup()
{
    if (!_canvasGroup) _canvasGroup = &UIAnimator::GetCanvasGroup(rectTransform());
    return *_canvasGroup;
}

void UIView::SetVisibilityState(VisibilityState aState)
{
    // The two end states also fix the progress at 1 or 0. Showing and Hiding leave it alone,
    // because their routines update it as they run.
    _visibility = aState;
    if (aState == VisibilityState::Visible) _visibilityProgress = 1.0f;
    if (aState == VisibilityState::NotVisible) _visibilityProgress = 0.0f;
}

void UIView::SetVisibilityProgress(float aProgress) { _visibilityProgress = Mathf::Clamp01(aProgress); }

void UIView::SetCanvasEnabled(bool aEnabled)
{
    if (Canvas* c = canvas()) {
        c->SetEnabled(aEnabled);
        return;
    }
    Log::Error("UIView: '" + gameObject().GetName() + "' has no Canvas of its own", this);
}

void UIView::NotifySystemOfTriggeredBehavior(UIViewBehaviorType aType)
{
    Context::Get<UIViewActionState>().onUIViewAction.Invoke(*this, aType);
}

void UIView::LoadPresets()
{
    showBehavior.LoadPreset();
    hideBehavior.LoadPreset();
    loopBehavior.LoadPreset();
}

void UIView::SetVisibility(bool aVisible, bool aInstantAction)
{
    if (aVisible)
        ShowView(aInstantAction);
    else
        HideView(aInstantAction);
}

// ---- show ---------------------------------------------------------------------------------------------------

void UIView::ShowView(bool aInstantAction)
{
    EnsureStartValues();
    bool instant = aInstantAction || showBehavior.InstantAnimation;
    // Comes before the activeInHierarchy check below, so that only a switched-off parent can still
    // make that check fail.
    gameObject().SetActive(true);
    // A show during a hide takes over: the routine is stopped so that FinishHide cannot switch the
    // view off later, and the state is settled as NotVisible before the show begins.
    if (_hideRoutine || _hideRunning) {
        StopRoutine(_hideRoutine);
        _hideRoutine = {};
        _hideRunning = false;
        SetVisibilityState(VisibilityState::NotVisible);
        UIAnimator::StopAllOfKind(rectTransform(), hideBehavior.Animation.animationType, true);
    }
    // Stops here when there is nothing to play and no instant request, or when a show is already
    // under way; a second call does not restart it, even an instant one.
    if (!(instant || showBehavior.Animation.Enabled()) || _visibility == VisibilityState::Showing) return;
    // Under a switched-off parent nothing can animate; the view still ends where the show puts it.
    if (!gameObject().activeInHierarchy()) instant = true;
    if (!BeginShow(instant)) return;
    _showRunning = true;
    const RoutineHandle h = StartRoutine(ShowRoutine());
    // If the routine ends while StartRoutine is still running, FinishShow has already cleared the
    // flag, and storing the handle would make a finished show look active.
    if (_showRunning) _showRoutine = h;
}

void UIView::PlayParts(const UIAnimation& aAnimation, bool aInstant)
{
    RectTransform& rect = rectTransform();
    const Vector3 position = CurrentStartPosition();
    // Each of the four parts follows the same pattern: one that is not animated, or is played
    // instantly, is first put on its start value, so nothing left by an earlier animation remains.
    // The start values are also the base from which the animation's own ends are worked out.
    if (!aAnimation.move.enabled || aInstant) rect.SetAnchoredPosition3D(position);
    UIAnimator::Move(rect, aAnimation, UIAnimator::MoveFrom(rect, aAnimation, position), UIAnimator::MoveTo(rect, aAnimation, position), aInstant);
    if (!aAnimation.rotate.enabled || aInstant) ResetRotation();
    UIAnimator::Rotate(rect, aAnimation, UIAnimator::RotateFrom(rect, aAnimation, startRotation),
                       UIAnimator::RotateTo(rect, aAnimation, startRotation), aInstant);
    if (!aAnimation.scale.enabled || aInstant) ResetScale();
    UIAnimator::Scale(rect, aAnimation, UIAnimator::ScaleFrom(rect, aAnimation, startScale),
                      UIAnimator::ScaleTo(rect, aAnimation, startScale), aInstant);
    if (!aAnimation.fade.enabled || aInstant) ResetAlpha();
    UIAnimator::Fade(rect, aAnimation, UIAnimator::FadeFrom(rect, aAnimation, startAlpha), UIAnimator::FadeTo(rect, aAnimation, startAlpha),
                     aInstant);
}

bool UIView::BeginShow(bool aInstant)
{
    RectTransform& rect = rectTransform();
    UIAnimator::StopAllOfKind(rect, showBehavior.Animation.animationType, true);
    // The loop drives the same position, rotation, scale and alpha as the show, so it has to stop
    // first.
    if (loopBehavior.Animation.Enabled()) UIAnimator::StopAllOfKind(rect, UIAnimationType::Loop, true);
    SetCanvasEnabled(true);
    PlayParts(showBehavior.Animation, aInstant);
    // Set before the start event and the notification, so a listener that calls ShowView again is
    // turned away by the Showing check.
    SetVisibilityState(VisibilityState::Showing);
    // An instant show has no routine to raise this event; an animated one raises it in ShowRoutine
    // once the start delay has passed.
    if (aInstant) showBehavior.CallOnStartEvent();
    NotifySystemOfTriggeredBehavior(UIViewBehaviorType::Show);
    _startTime = Time::realtimeSinceStartup();
    if (!aInstant) return true;
    FinishShow();
    return false;
}

void UIView::FinishShow()
{
    // Finish listeners run while the state is still Showing; Visible, full progress and the loop
    // come after them.
    showBehavior.CallOnFinishedEvent();
    SetVisibilityState(VisibilityState::Visible);
    StartLoopAnimation();
    _showRoutine = {};
    _showRunning = false;
}

Routine UIView::ShowRoutine()
{
    const float total = showBehavior.Animation.TotalDuration();
    const float delay = showBehavior.Animation.StartDelay();
    bool started = false;
    for (;;) {
        // Measured from the clock rather than summed per frame, so a slow frame does not stretch
        // the show.
        const float elapsed = Time::realtimeSinceStartup() - _startTime;
        if (elapsed > total) break;
        if (!started && elapsed > delay) {
            started = true;
            showBehavior.CallOnStartEvent();
        }
        // With a total of 0.5 s, 0.2 s after the start gives 0.4. The total includes no division
        // when it is zero; the progress is then simply 1.
        SetVisibilityProgress(total > 0 ? elapsed / total : 1.0f);
        co_yield nullptr;
    }
    FinishShow();
}

// ---- hide ---------------------------------------------------------------------------------------------------

void UIView::HideView(bool aInstantAction)
{
    EnsureStartValues();
    bool instant = aInstantAction || hideBehavior.InstantAnimation;
    // A hide during a show takes over: the show's routine and animation are stopped and the view
    // counts as Visible, so the hide starts from a settled state.
    if (_showRoutine || _showRunning) {
        StopRoutine(_showRoutine);
        _showRoutine = {};
        _showRunning = false;
        SetVisibilityState(VisibilityState::Visible);
        UIAnimator::StopAllOfKind(rectTransform(), showBehavior.Animation.animationType, true);
    }
    // The same rule as in ShowView: nothing to play without an instant request, or a hide already
    // running, ends the call.
    if (!(instant || hideBehavior.Animation.Enabled()) || _visibility == VisibilityState::Hiding) return;
    // The first hide, when the screens are built, is not news: only a view that has been on screen says so.
    if (_initialized) Log::Info("HideView: name = " + gameObject().GetName());
    // A switched-off view cannot run a routine; it is hidden at once instead.
    if (!gameObject().activeInHierarchy()) instant = true;
    if (!BeginHide(instant)) return;
    _hideRunning = true;
    const RoutineHandle h = StartRoutine(HideRoutine());
    // Kept only while the hide is still running, for the same reason as in ShowView.
    if (_hideRunning) _hideRoutine = h;
}

bool UIView::BeginHide(bool aInstant)
{
    RectTransform& rect = rectTransform();
    UIAnimator::StopAllOfKind(rect, hideBehavior.Animation.animationType, true);
    if (loopBehavior.Animation.Enabled()) UIAnimator::StopAllOfKind(rect, UIAnimationType::Loop, true);
    PlayParts(hideBehavior.Animation, aInstant);
    SetVisibilityState(VisibilityState::Hiding);
    // Until one hide has finished, BeginHide sends neither the instant start event nor the Hide
    // notification, so the hide that sets up a new view passes quietly.
    if (_initialized) {
        if (aInstant) hideBehavior.CallOnStartEvent();
        NotifySystemOfTriggeredBehavior(UIViewBehaviorType::Hide);
    }
    _startTime = Time::realtimeSinceStartup();
    if (!aInstant) return true;
    FinishHide();
    return false;
}

void UIView::FinishHide()
{
    if (_initialized) hideBehavior.CallOnFinishedEvent();
    SetVisibilityState(VisibilityState::NotVisible);
    _hideRoutine = {};
    _hideRunning = false;
    // Set after the check above, so the first hide does not raise its own finished event but later
    // ones do.
    _initialized = true;
    // A view without a canvas is accepted here without the error that SetCanvasEnabled logs. When
    // disableCanvasWhenHidden is off, the canvas is left enabled.
    if (Canvas* c = canvas()) c->SetEnabled(!disableCanvasWhenHidden);
    // Last: switching the object off ends the routine this may run in.
    gameObject().SetActive(!disableSceneObjectWhenHidden);
}

Routine UIView::HideRoutine()
{
    const float total = hideBehavior.Animation.TotalDuration();
    const float delay = hideBehavior.Animation.StartDelay();
    bool started = false;
    for (;;) {
        const float elapsed = Time::realtimeSinceStartup() - _startTime;
        if (elapsed > total) {
            // The state stays Hiding during this short wait. A hide of 0.3 s therefore reaches
            // FinishHide at about 0.35 s, plus the frame it takes to notice.
            co_yield WaitRealSeconds{UISettings::DISABLE_WHEN_HIDDEN_TIME_BUFFER};
            break;
        }
        if (!started && elapsed > delay) {
            started = true;
            hideBehavior.CallOnStartEvent();
        }
        // Runs the opposite way to a show: 0.2 s into a hide of 0.5 s gives 0.6.
        SetVisibilityProgress(total > 0 ? 1.0f - elapsed / total : 0.0f);
        co_yield nullptr;
    }
    FinishHide();
}

// ---- loop and delays ----------------------------------------------------------------------------------------

void UIView::StartLoopAnimation()
{
    if (!loopBehavior.Animation.Enabled()) return;
    RectTransform& rect = rectTransform();
    // Loops from an earlier show are removed first, so they do not pile up. The new ones swing
    // around the start values, where the view rests.
    UIAnimator::StopAllOfKind(rect, UIAnimationType::Loop, true);
    UIAnimator::MoveLoop(rect, loopBehavior.Animation, CurrentStartPosition());
    UIAnimator::RotateLoop(rect, loopBehavior.Animation, startRotation);
    UIAnimator::ScaleLoop(rect, loopBehavior.Animation, startScale);
    UIAnimator::FadeLoop(rect, loopBehavior.Animation, startAlpha);
    NotifySystemOfTriggeredBehavior(UIViewBehaviorType::Loop);
}

void UIView::ShowViewDelayed(float aDelay)
{
    // An object that is not active in the hierarchy cannot run the waiting routine, so the delay
    // is skipped and ShowView decides at once how to proceed.
    if (aDelay <= 0.0f || !gameObject().activeInHierarchy()) {
        ShowView(false);
        return;
    }
    StartRoutine(DelayedRoutine(aDelay, true));
}

void UIView::HideViewDelayed(float aDelay)
{
    // Treated like the delayed show: no delay to wait for, or no way to wait, means hiding now.
    if (aDelay <= 0.0f || !gameObject().activeInHierarchy()) {
        HideView(false);
        return;
    }
    StartRoutine(DelayedRoutine(aDelay, false));
}

Routine UIView::DelayedRoutine(float aDelay, bool aShow)
{
    // Waits in real seconds, like the animations, so a paused game does not hold the action back.
    co_yield WaitRealSeconds{aDelay};
    if (aShow)
        ShowView(false);
    else
        HideView(false);
}
