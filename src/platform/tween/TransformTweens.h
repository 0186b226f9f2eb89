#pragma once
// Tweens of a transform's placement. Every one belongs to the transform (it dies with it, and DOKill or
// Tweens::Kill(&transform) stops it). Angles are Euler degrees.
#include <vector>

#include "platform/Transform.h"
#include "platform/tween/Tweener.h"

Tweener DOMove(Transform& aTransform, Vector3 aEnd, float aDuration, bool aSnapping = false);
Tweener DOMoveX(Transform& aTransform, float aEnd, float aDuration, bool aSnapping = false);
Tweener DOMoveY(Transform& aTransform, float aEnd, float aDuration, bool aSnapping = false);
Tweener DOMoveZ(Transform& aTransform, float aEnd, float aDuration, bool aSnapping = false);
Tweener DOLocalMove(Transform& aTransform, Vector3 aEnd, float aDuration, bool aSnapping = false);
Tweener DOLocalMoveX(Transform& aTransform, float aEnd, float aDuration, bool aSnapping = false);
Tweener DOLocalMoveY(Transform& aTransform, float aEnd, float aDuration, bool aSnapping = false);
Tweener DOLocalMoveZ(Transform& aTransform, float aEnd, float aDuration, bool aSnapping = false);
// By an offset from wherever the tween starts.
Tweener DOMoveBy(Transform& aTransform, Vector3 aBy, float aDuration);
Tweener DOLocalMoveBy(Transform& aTransform, Vector3 aBy, float aDuration);

Tweener DOScale(Transform& aTransform, Vector3 aEnd, float aDuration);
Tweener DOScale(Transform& aTransform, float aEnd, float aDuration);
Tweener DOScaleX(Transform& aTransform, float aEnd, float aDuration);
Tweener DOScaleY(Transform& aTransform, float aEnd, float aDuration);
Tweener DOScaleZ(Transform& aTransform, float aEnd, float aDuration);
Tweener DOScaleBy(Transform& aTransform, Vector3 aBy, float aDuration);

Tweener DORotate(Transform& aTransform, Vector3 aEuler, float aDuration, RotateMode aMode = RotateMode::Fast);
Tweener DOLocalRotate(Transform& aTransform, Vector3 aEuler, float aDuration, RotateMode aMode = RotateMode::Fast);
// By these angles from the rotation at the start, however many turns.
Tweener DORotateBy(Transform& aTransform, Vector3 aBy, float aDuration);
Tweener DOLocalRotateBy(Transform& aTransform, Vector3 aBy, float aDuration);

// Relative tweens that add up with every other tween running on the same transform.
Tweener DOBlendableMoveBy(Transform& aTransform, Vector3 aBy, float aDuration);
Tweener DOBlendableLocalMoveBy(Transform& aTransform, Vector3 aBy, float aDuration);
Tweener DOBlendableScaleBy(Transform& aTransform, Vector3 aBy, float aDuration);
Tweener DOBlendableRotateBy(Transform& aTransform, Vector3 aBy, float aDuration);
Tweener DOBlendableLocalRotateBy(Transform& aTransform, Vector3 aBy, float aDuration);

// Out along aPunch and back, swinging aVibrato times a second, each swing aElasticity (0..1) of the last.
Tweener DOPunchPosition(Transform& aTransform, Vector3 aPunch, float aDuration, float aVibrato = 10, float aElasticity = 1);
Tweener DOPunchScale(Transform& aTransform, Vector3 aPunch, float aDuration, float aVibrato = 10, float aElasticity = 1);
Tweener DOPunchRotation(Transform& aTransform, Vector3 aPunch, float aDuration, float aVibrato = 10, float aElasticity = 1);

// Shakes around the value at the start and comes back to it: aVibrato swings a second, each within
// aRandomness degrees of the opposite of the last, shrinking to nothing when aFadeOut. A single strength
// shakes a position in the XY plane, a scale on every axis and a rotation around Z (the game is flat).
Tweener DOShakePosition(Transform& aTransform, float aDuration, Vector3 aStrength, float aVibrato = 10,
                        float aRandomness = 90, bool aSnapping = false, bool aFadeOut = true);
Tweener DOShakePosition(Transform& aTransform, float aDuration, float aStrength = 1, float aVibrato = 10,
                        float aRandomness = 90, bool aSnapping = false, bool aFadeOut = true);
Tweener DOShakeLocalPosition(Transform& aTransform, float aDuration, Vector3 aStrength, float aVibrato = 10,
                             float aRandomness = 90, bool aSnapping = false, bool aFadeOut = true);
Tweener DOShakeScale(Transform& aTransform, float aDuration, Vector3 aStrength, float aVibrato = 10,
                     float aRandomness = 90, bool aFadeOut = true);
Tweener DOShakeScale(Transform& aTransform, float aDuration, float aStrength = 1, float aVibrato = 10,
                     float aRandomness = 90, bool aFadeOut = true);
Tweener DOShakeRotation(Transform& aTransform, float aDuration, Vector3 aStrength, float aVibrato = 10,
                        float aRandomness = 90, bool aFadeOut = true);
Tweener DOShakeRotation(Transform& aTransform, float aDuration, float aStrength = 90, float aVibrato = 10,
                        float aRandomness = 90, bool aFadeOut = true);

// Moves to aEnd while hopping aJumps times, aJumpPower high (on Y); the ease shapes the travel, not the hops.
Tweener DOJump(Transform& aTransform, Vector3 aEnd, float aJumpPower, int aJumps, float aDuration, bool aSnapping = false);
Tweener DOLocalJump(Transform& aTransform, Vector3 aEnd, float aJumpPower, int aJumps, float aDuration,
                    bool aSnapping = false);

// Through the waypoints in straight lines at an even speed, from wherever the tween starts (an incremental
// loop carries on from the last point).
Tweener DOPath(Transform& aTransform, std::vector<Vector3> aWaypoints, float aDuration);
Tweener DOLocalPath(Transform& aTransform, std::vector<Vector3> aWaypoints, float aDuration);

// Every tween of the transform; with aComplete each first jumps to its end. Returns how many.
int DOKill(const Transform& aTransform, bool aComplete = false);
int DOComplete(const Transform& aTransform);
