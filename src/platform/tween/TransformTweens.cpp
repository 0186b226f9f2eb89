/*
 * Creates the tweens that move, scale and rotate a transform. Each public function picks a plug
 * (which property, world or local) and passes it to a helper that gets a fresh record from
 * Tweens::NewTweener, fills in the kind of motion and returns a handle to it. The transform's
 * address is the record's target, and DOKill and DOComplete look tweens up by that same address.
 * Nothing here computes a frame; the record only describes the tween.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/tween/TweenPool.h"
#include "platform/tween/Tweens.h"

namespace {
// Every tween in this file starts here, which is what ties each one to its transform. What aEnd
// means depends on the caller: a destination, an offset, or just zero when the motion takes its
// size from elsewhere.
TweenRecord& Make(TweenPlug aPlug, Transform& aTransform, Vector3 aEnd, float aDuration)
{
    return Tweens::NewTweener(aPlug, &aTransform, TweenValue::Of(aEnd), aDuration);
}

// Moves all three components to an absolute end; the scale functions pass false for snapping.
Tweener PlugTween(TweenPlug aPlug, Transform& aTransform, Vector3 aEnd, float aDuration, bool aSnapping)
{
    TweenRecord& r = Make(aPlug, aTransform, aEnd, aDuration);
    r.snapping = aSnapping;
    return Tweener(r);
}

// aAxis is 0 for x, 1 for y and anything else for z in the choice below, but the mask shifts by it
// directly, so callers must keep to 0..2.
Tweener Axis(TweenPlug aPlug, Transform& aTransform, int aAxis, float aEnd, float aDuration, bool aSnapping)
{
    Vector3 end;
    (aAxis == 0 ? end.x : aAxis == 1 ? end.y : end.z) = aEnd;
    TweenRecord& r = Make(aPlug, aTransform, end, aDuration);
    // One bit per axis: x is 1, y is 2, z is 4. The end's other two components carry no
    // destination, so the mask has to single out the one that does.
    r.axisMask = static_cast<std::uint8_t>(1u << aAxis);
    r.snapping = aSnapping;
    return Tweener(r);
}

// Here the end holds an offset, and the relative flag is what marks it as such.
Tweener Relative(TweenPlug aPlug, Transform& aTransform, Vector3 aBy, float aDuration)
{
    TweenRecord& r = Make(aPlug, aTransform, aBy, aDuration);
    r.relative = true;
    // Set for every plug, though it is the rotations that need it: a turn of 720 degrees must not
    // be shortened to the nearest equivalent angle.
    r.rotateMode = RotateMode::FastBeyond360;
    return Tweener(r);
}

// The offset goes in the end value as in Relative, but the Blend motion marks it instead of the
// relative flag, so that it adds to other tweens rather than overwriting them.
Tweener Blend(TweenPlug aPlug, Transform& aTransform, Vector3 aBy, float aDuration)
{
    TweenRecord& r = Make(aPlug, aTransform, aBy, aDuration);
    r.motion = TweenMotion::Blend;
    return Tweener(r);
}

// A punch finishes where it began, so it has no destination: the end is zero and the direction and
// size travel in strength.
Tweener Punch(TweenPlug aPlug, Transform& aTransform, Vector3 aPunch, float aDuration, float aVibrato, float aElasticity)
{
    TweenRecord& r = Make(aPlug, aTransform, Vector3::zero, aDuration);
    r.motion = TweenMotion::Punch;
    r.strength = TweenValue::Of(aPunch);
    r.vibrato = aVibrato;
    // Outside 0..1 the value is pulled to the nearest limit: 1.5 becomes 1, so a swing never grows
    // beyond the one before.
    r.elasticity = Mathf::Clamp01(aElasticity);
    // Punches choose their own ease here; the plain moves, scales and rotations leave the record's
    // ease as NewTweener set it.
    r.ease = Ease::OutQuad;
    return Tweener(r);
}

Tweener Shake(TweenPlug aPlug, Transform& aTransform, float aDuration, Vector3 aStrength, float aVibrato,
              float aRandomness, bool aSnapping, bool aFadeOut)
{
    TweenRecord& r = Make(aPlug, aTransform, Vector3::zero, aDuration);
    // The shake fields are filled in by the pool, not here, so a change to how shakes are set up
    // belongs in SetUpShake.
    TweenPool::SetUpShake(r, TweenValue::Of(aStrength), aVibrato, aRandomness, aSnapping, aFadeOut);
    return Tweener(r);
}

// Unlike punches and shakes, a jump has a real destination in the end value; the hops are
// described separately by power and count.
Tweener Jump(TweenPlug aPlug, Transform& aTransform, Vector3 aEnd, float aJumpPower, int aJumps, float aDuration,
             bool aSnapping)
{
    TweenRecord& r = Make(aPlug, aTransform, aEnd, aDuration);
    r.motion = TweenMotion::Jump;
    r.jumpPower = aJumpPower;
    // At least one hop: 0 or a negative count becomes 1.
    r.jumps = aJumps < 1 ? 1 : aJumps;
    r.snapping = aSnapping;
    return Tweener(r);
}
} // namespace

Tweener DOMove(Transform& aTransform, Vector3 aEnd, float aDuration, bool aSnapping)
{
    return PlugTween(TweenPlug::Position, aTransform, aEnd, aDuration, aSnapping);
}
// The single-axis forms leave the other axes out of the tween, so DOMoveX and DOMoveY can run side
// by side on one transform.
Tweener DOMoveX(Transform& aTransform, float aEnd, float aDuration, bool aSnapping)
{
    return Axis(TweenPlug::Position, aTransform, 0, aEnd, aDuration, aSnapping);
}
Tweener DOMoveY(Transform& aTransform, float aEnd, float aDuration, bool aSnapping)
{
    return Axis(TweenPlug::Position, aTransform, 1, aEnd, aDuration, aSnapping);
}
Tweener DOMoveZ(Transform& aTransform, float aEnd, float aDuration, bool aSnapping)
{
    return Axis(TweenPlug::Position, aTransform, 2, aEnd, aDuration, aSnapping);
}
Tweener DOLocalMove(Transform& aTransform, Vector3 aEnd, float aDuration, bool aSnapping)
{
    return PlugTween(TweenPlug::LocalPosition, aTransform, aEnd, aDuration, aSnapping);
}
Tweener DOLocalMoveX(Transform& aTransform, float aEnd, float aDuration, bool aSnapping)
{
    return Axis(TweenPlug::LocalPosition, aTransform, 0, aEnd, aDuration, aSnapping);
}
Tweener DOLocalMoveY(Transform& aTransform, float aEnd, float aDuration, bool aSnapping)
{
    return Axis(TweenPlug::LocalPosition, aTransform, 1, aEnd, aDuration, aSnapping);
}
Tweener DOLocalMoveZ(Transform& aTransform, float aEnd, float aDuration, bool aSnapping)
{
    return Axis(TweenPlug::LocalPosition, aTransform, 2, aEnd, aDuration, aSnapping);
}
// The By forms take no snapping argument and leave the record's own setting.
Tweener DOMoveBy(Transform& aTransform, Vector3 aBy, float aDuration)
{
    return Relative(TweenPlug::Position, aTransform, aBy, aDuration);
}
Tweener DOLocalMoveBy(Transform& aTransform, Vector3 aBy, float aDuration)
{
    return Relative(TweenPlug::LocalPosition, aTransform, aBy, aDuration);
}

Tweener DOScale(Transform& aTransform, Vector3 aEnd, float aDuration)
{
    return PlugTween(TweenPlug::LocalScale, aTransform, aEnd, aDuration, false);
}
// Uniform scale: 2 becomes (2, 2, 2), replacing any uneven scale by the end of the tween.
Tweener DOScale(Transform& aTransform, float aEnd, float aDuration)
{
    return PlugTween(TweenPlug::LocalScale, aTransform, Vector3(aEnd, aEnd, aEnd), aDuration, false);
}
Tweener DOScaleX(Transform& aTransform, float aEnd, float aDuration)
{
    return Axis(TweenPlug::LocalScale, aTransform, 0, aEnd, aDuration, false);
}
Tweener DOScaleY(Transform& aTransform, float aEnd, float aDuration)
{
    return Axis(TweenPlug::LocalScale, aTransform, 1, aEnd, aDuration, false);
}
Tweener DOScaleZ(Transform& aTransform, float aEnd, float aDuration)
{
    return Axis(TweenPlug::LocalScale, aTransform, 2, aEnd, aDuration, false);
}
Tweener DOScaleBy(Transform& aTransform, Vector3 aBy, float aDuration)
{
    return Relative(TweenPlug::LocalScale, aTransform, aBy, aDuration);
}

// Does not use PlugTween because the rotate mode has to be stored as well; the caller's mode
// decides the way round to the target angles.
Tweener DORotate(Transform& aTransform, Vector3 aEuler, float aDuration, RotateMode aMode)
{
    TweenRecord& r = Make(TweenPlug::Euler, aTransform, aEuler, aDuration);
    r.rotateMode = aMode;
    return Tweener(r);
}
Tweener DOLocalRotate(Transform& aTransform, Vector3 aEuler, float aDuration, RotateMode aMode)
{
    TweenRecord& r = Make(TweenPlug::LocalEuler, aTransform, aEuler, aDuration);
    r.rotateMode = aMode;
    return Tweener(r);
}
// Takes no mode, since Relative fixes it to FastBeyond360.
Tweener DORotateBy(Transform& aTransform, Vector3 aBy, float aDuration)
{
    return Relative(TweenPlug::Euler, aTransform, aBy, aDuration);
}
Tweener DOLocalRotateBy(Transform& aTransform, Vector3 aBy, float aDuration)
{
    return Relative(TweenPlug::LocalEuler, aTransform, aBy, aDuration);
}

// The blendable forms differ from the By forms only in the motion, so choose these when several
// tweens must act on the same property at once.
Tweener DOBlendableMoveBy(Transform& aTransform, Vector3 aBy, float aDuration)
{
    return Blend(TweenPlug::Position, aTransform, aBy, aDuration);
}
Tweener DOBlendableLocalMoveBy(Transform& aTransform, Vector3 aBy, float aDuration)
{
    return Blend(TweenPlug::LocalPosition, aTransform, aBy, aDuration);
}
Tweener DOBlendableScaleBy(Transform& aTransform, Vector3 aBy, float aDuration)
{
    return Blend(TweenPlug::LocalScale, aTransform, aBy, aDuration);
}
Tweener DOBlendableRotateBy(Transform& aTransform, Vector3 aBy, float aDuration)
{
    return Blend(TweenPlug::Euler, aTransform, aBy, aDuration);
}
Tweener DOBlendableLocalRotateBy(Transform& aTransform, Vector3 aBy, float aDuration)
{
    return Blend(TweenPlug::LocalEuler, aTransform, aBy, aDuration);
}

// Punches work on the local properties, position included, so a moving parent carries the punched
// object along. DOShakePosition, by contrast, works on the world position.
Tweener DOPunchPosition(Transform& aTransform, Vector3 aPunch, float aDuration, float aVibrato, float aElasticity)
{
    return Punch(TweenPlug::LocalPosition, aTransform, aPunch, aDuration, aVibrato, aElasticity);
}
Tweener DOPunchScale(Transform& aTransform, Vector3 aPunch, float aDuration, float aVibrato, float aElasticity)
{
    return Punch(TweenPlug::LocalScale, aTransform, aPunch, aDuration, aVibrato, aElasticity);
}
Tweener DOPunchRotation(Transform& aTransform, Vector3 aPunch, float aDuration, float aVibrato, float aElasticity)
{
    return Punch(TweenPlug::LocalEuler, aTransform, aPunch, aDuration, aVibrato, aElasticity);
}

Tweener DOShakePosition(Transform& aTransform, float aDuration, Vector3 aStrength, float aVibrato, float aRandomness,
                        bool aSnapping, bool aFadeOut)
{
    return Shake(TweenPlug::Position, aTransform, aDuration, aStrength, aVibrato, aRandomness, aSnapping, aFadeOut);
}
// One strength leaves z still: 3 becomes (3, 3, 0). Passing a Vector3 selects the overload above,
// so this does not call itself.
Tweener DOShakePosition(Transform& aTransform, float aDuration, float aStrength, float aVibrato, float aRandomness,
                        bool aSnapping, bool aFadeOut)
{
    return DOShakePosition(aTransform, aDuration, Vector3(aStrength, aStrength, 0.0f), aVibrato, aRandomness, aSnapping,
                           aFadeOut);
}
Tweener DOShakeLocalPosition(Transform& aTransform, float aDuration, Vector3 aStrength, float aVibrato,
                             float aRandomness, bool aSnapping, bool aFadeOut)
{
    return Shake(TweenPlug::LocalPosition, aTransform, aDuration, aStrength, aVibrato, aRandomness, aSnapping, aFadeOut);
}
// Scales and rotations have no snapping parameter; false is passed for them.
Tweener DOShakeScale(Transform& aTransform, float aDuration, Vector3 aStrength, float aVibrato, float aRandomness,
                     bool aFadeOut)
{
    return Shake(TweenPlug::LocalScale, aTransform, aDuration, aStrength, aVibrato, aRandomness, false, aFadeOut);
}
Tweener DOShakeScale(Transform& aTransform, float aDuration, float aStrength, float aVibrato, float aRandomness,
                     bool aFadeOut)
{
    return DOShakeScale(aTransform, aDuration, Vector3(aStrength, aStrength, aStrength), aVibrato, aRandomness, aFadeOut);
}
// Despite the name without "Local", this shakes the local Euler angles, as DOPunchRotation does.
Tweener DOShakeRotation(Transform& aTransform, float aDuration, Vector3 aStrength, float aVibrato, float aRandomness,
                        bool aFadeOut)
{
    return Shake(TweenPlug::LocalEuler, aTransform, aDuration, aStrength, aVibrato, aRandomness, false, aFadeOut);
}
// The strength goes to z alone: 90 becomes (0, 0, 90).
Tweener DOShakeRotation(Transform& aTransform, float aDuration, float aStrength, float aVibrato, float aRandomness,
                        bool aFadeOut)
{
    return DOShakeRotation(aTransform, aDuration, Vector3(0.0f, 0.0f, aStrength), aVibrato, aRandomness, aFadeOut);
}

Tweener DOJump(Transform& aTransform, Vector3 aEnd, float aJumpPower, int aJumps, float aDuration, bool aSnapping)
{
    return Jump(TweenPlug::Position, aTransform, aEnd, aJumpPower, aJumps, aDuration, aSnapping);
}
Tweener DOLocalJump(Transform& aTransform, Vector3 aEnd, float aJumpPower, int aJumps, float aDuration, bool aSnapping)
{
    return Jump(TweenPlug::LocalPosition, aTransform, aEnd, aJumpPower, aJumps, aDuration, aSnapping);
}

namespace {
Tweener Path(TweenPlug aPlug, Transform& aTransform, std::vector<Vector3> aWaypoints, float aDuration)
{
    // The last waypoint doubles as the end value. With no waypoints the end falls back to zero,
    // since back() on an empty vector is undefined.
    TweenRecord& r = Make(aPlug, aTransform, aWaypoints.empty() ? Vector3::zero : aWaypoints.back(), aDuration);
    r.motion = TweenMotion::Path;
    // The points are copied into the record, so the caller's list need not outlive the call.
    r.waypoints.assign(aWaypoints.begin(), aWaypoints.end());
    return Tweener(r);
}
} // namespace

Tweener DOPath(Transform& aTransform, std::vector<Vector3> aWaypoints, float aDuration)
{
    return Path(TweenPlug::Position, aTransform, std::move(aWaypoints), aDuration);
}
Tweener DOLocalPath(Transform& aTransform, std::vector<Vector3> aWaypoints, float aDuration)
{
    return Path(TweenPlug::LocalPosition, aTransform, std::move(aWaypoints), aDuration);
}

// Matches by address, the one Make stored as target, so it reaches tweens of every plug, world and
// local alike.
int DOKill(const Transform& aTransform, bool aComplete) { return Tweens::Kill(&aTransform, aComplete); }
int DOComplete(const Transform& aTransform) { return Tweens::Complete(&aTransform); }
