#pragma once
// A screen's (or a part of a screen's) visible side: shows and hides itself, instantly or with its
// animations, keeps its visibility and progress, raises its behaviours' events and the class-wide
// onUIViewAction, and switches itself (or its canvas) off once hidden. All timing is real time.
// The first hide (the controller's instant hide at boot) raises no behaviour event.
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"
#include "ui/UIViewBase.h"
#include "ui/UIViewBehavior.h"
#include "ui/VisibilityState.h"

class Canvas;
class CanvasGroup;
class UIView;

struct UIViewActionState {
    OwnedEvent<UIView, UIView&, UIViewBehaviorType> onUIViewAction;
};

class UIView : public UIViewBase<UIView> {
public:
    // Raised whenever any view triggers a behaviour.
    static Event<UIView&, UIViewBehaviorType>& onUIViewAction();

    bool useCustomStartAnchoredPosition = false;
    Vector3 customStartAnchoredPosition{0.0f, 0.0f, 0.0f};
    bool disableCanvasWhenHidden = false;
    bool disableSceneObjectWhenHidden = false;
    UIViewBehavior showBehavior{UIAnimationType::Show};
    UIViewBehavior hideBehavior{UIAnimationType::Hide};
    UIViewBehavior loopBehavior{UIAnimationType::Loop};

    void DeclareFields(Fields& aFields) override;

    void ShowView(bool aInstantAction = false);
    void HideView(bool aInstantAction = false);
    // After aDelay real seconds (at once when it is not positive), animated. Not cancelled by later calls.
    void ShowViewDelayed(float aDelay);
    void HideViewDelayed(float aDelay);
    void SetVisibility(bool aVisible, bool aInstantAction = false);
    void StartLoopAnimation();
    void NotifySystemOfTriggeredBehavior(UIViewBehaviorType aType);
    void LoadPresets();

    // Null when the view carries no canvas of its own (every view template has one).
    Canvas* canvas();
    CanvasGroup& canvasGroup();
    Vector3 CurrentStartPosition() const { return useCustomStartAnchoredPosition ? customStartAnchoredPosition : startPosition; }

    VisibilityState Visibility() const { return _visibility; }
    void SetVisibilityState(VisibilityState aState);
    float VisibilityProgress() const { return _visibilityProgress; }
    void SetVisibilityProgress(float aProgress);
    bool IsVisible() const { return _visibility == VisibilityState::Visible; }
    bool IsHidden() const { return _visibility == VisibilityState::NotVisible; }
    bool IsShowing() const { return _visibility == VisibilityState::Showing; }
    bool IsHiding() const { return _visibility == VisibilityState::Hiding; }
    bool initialized() const { return _initialized; }
    bool HasShowRoutine() const { return static_cast<bool>(_showRoutine); }
    bool HasHideRoutine() const { return static_cast<bool>(_hideRoutine); }

private:
    // Steps 1-8 of a show or hide; true when an animated one has to go on frame by frame.
    bool BeginShow(bool aInstant);
    void FinishShow();
    bool BeginHide(bool aInstant);
    void FinishHide();
    void PlayParts(const UIAnimation& aAnimation, bool aInstant);
    void SetCanvasEnabled(bool aEnabled);
    Routine ShowRoutine();
    Routine HideRoutine();
    Routine DelayedRoutine(float aDelay, bool aShow);

    Ref<Canvas> _canvas;
    Ref<CanvasGroup> _canvasGroup;
    float _visibilityProgress = 1.0f;
    VisibilityState _visibility = VisibilityState::Visible;
    RoutineHandle _showRoutine;
    RoutineHandle _hideRoutine;
    bool _showRunning = false;
    bool _hideRunning = false;
    float _startTime = 0.0f;
    bool _initialized = false;
};
