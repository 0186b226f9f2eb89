#pragma once
// The UI animation facility: plays a view's show, hide and loop animations on its rectangle, part by part or
// whole, animated or instantly, always on real time (menus move while the game is paused). Every tween it
// starts belongs to the rectangle and carries its animation's kind, so StopAllOfKind finds them.
// Canvas-group rule: a hide (any of its parts, played or instant) makes the view's canvas group
// non-interactable and non-blocking as it starts; a show, and a reset to the rest values, make it
// interactable and blocking again.
#include <functional>

#include "platform/Vector3.h"
#include "ui/anim/UIAnimation.h"

class RectTransform;
class CanvasGroup;

// A view's values at rest: where its animations come from and go back to.
struct UIRestValues {
    Vector3 position{0.0f, 0.0f, 0.0f};  // anchored, 3D
    Vector3 rotation{0.0f, 0.0f, 0.0f};  // local Euler degrees
    Vector3 scale{1.0f, 1.0f, 1.0f};
    float alpha = 1.0f;
};

class UIAnimator {
public:
    using Callback = std::function<void()>;

    // The tween id of an animation kind ("UIAnimation.Show", …).
    static const char* KindId(UIAnimationType aType);

    // From and to of each part, given the rest values.
    static Vector3 MoveFrom(const RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest);
    static Vector3 MoveTo(const RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest);
    static Vector3 RotateFrom(const RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest);
    static Vector3 RotateTo(const RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest);
    static Vector3 ScaleFrom(const RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest);
    static Vector3 ScaleTo(const RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest);
    static float FadeFrom(RectTransform& aRect, const UIAnimation& aAnimation, float aRest);
    static float FadeTo(RectTransform& aRect, const UIAnimation& aAnimation, float aRest);

    // One part from a value to a value; instantly: the end value at once. A disabled part plays nothing but
    // still applies the canvas-group rule of its animation's kind.
    static void Move(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aFrom, Vector3 aTo, bool aInstant);
    static void Rotate(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aFrom, Vector3 aTo, bool aInstant);
    static void Scale(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aFrom, Vector3 aTo, bool aInstant);
    static void Fade(RectTransform& aRect, const UIAnimation& aAnimation, float aFrom, float aTo, bool aInstant);

    // The looping parts around the rest values (any enabled part of aAnimation, whatever its kind).
    static void MoveLoop(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest);
    static void RotateLoop(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest);
    static void ScaleLoop(RectTransform& aRect, const UIAnimation& aAnimation, Vector3 aRest);
    static void FadeLoop(RectTransform& aRect, const UIAnimation& aAnimation, float aRest);
    // Every enabled loop part, after stopping the loops already running. False when none is enabled.
    static bool StartLoop(RectTransform& aRect, const UIAnimation& aAnimation, const UIRestValues& aRest);

    // The whole animation: the canvas-group rule, then each part (a disabled part, or every part when
    // instant, first puts its rest value back), aOnStart when the first part starts and aOnFinished when the
    // last ends (both at once when instant, in that order). Stopping the kind with completion runs them too.
    static void Play(RectTransform& aRect, const UIAnimation& aAnimation, const UIRestValues& aRest, bool aInstant,
                     Callback aOnStart = nullptr, Callback aOnFinished = nullptr);

    // Stops every running animation of that kind on the rectangle; completing puts each end value in place
    // and runs its callbacks. Returns how many tweens it stopped.
    static int StopAllOfKind(RectTransform& aRect, UIAnimationType aType, bool aComplete = true);
    static bool IsPlaying(RectTransform& aRect, UIAnimationType aType);

    // The rectangle's canvas group, added when it has none.
    static CanvasGroup& GetCanvasGroup(RectTransform& aRect);
    static void EnableInteraction(RectTransform& aRect);
    static void DisableInteraction(RectTransform& aRect);
    // Interactable and blocking again, then position, rotation, scale and (with a canvas group) alpha.
    static void ResetToRest(RectTransform& aRect, const UIRestValues& aRest);

    // Where a view at aRest stands just outside the root canvas on that side (anchored position).
    static Vector3 OffScreenPosition(const RectTransform& aRect, Vector3 aRest, UIMoveDirection aDirection);
};
