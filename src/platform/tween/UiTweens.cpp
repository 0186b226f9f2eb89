/*
 * Starts tweens on UI components: each tween is a record from Tweens::NewTweener, bound to the
 * component with a plug naming the value to drive, an end value and a duration, and handed back
 * wrapped in a Tweener. The anchored-position moves share one helper that adds an axis mask and
 * snapping. Shake and punch pass an empty end value and describe the motion by strength and
 * vibrato instead.
 */
#include "platform/tween/UiTweens.h"

#include "platform/tween/TweenPool.h"
#include "platform/tween/Tweens.h"

namespace {
// The mask holds one bit per axis, 1 for x, 2 for y and 4 for z, so 3 moves x and y while 7 moves
// all three. The single-axis callers fill the other axes with 0, and only the mask tells that 0
// from a real target.
Tweener Anchor(RectTransform& aRect, Vector3 aEnd, std::uint8_t aMask, float aDuration, bool aSnapping)
{
    TweenRecord& r = Tweens::NewTweener(TweenPlug::AnchorPos, &aRect, TweenValue::Of(aEnd), aDuration);
    r.axisMask = aMask;
    r.snapping = aSnapping;
    return Tweener(r);
}
} // namespace

Tweener DOAnchorPos(RectTransform& aRect, Vector2 aEnd, float aDuration, bool aSnapping)
{
    return Anchor(aRect, Vector3(aEnd), 3, aDuration, aSnapping);
}
Tweener DOAnchorPosX(RectTransform& aRect, float aEnd, float aDuration, bool aSnapping)
{
    return Anchor(aRect, Vector3(aEnd, 0, 0), 1, aDuration, aSnapping);
}
Tweener DOAnchorPosY(RectTransform& aRect, float aEnd, float aDuration, bool aSnapping)
{
    return Anchor(aRect, Vector3(0, aEnd, 0), 2, aDuration, aSnapping);
}
Tweener DOAnchorPos3D(RectTransform& aRect, Vector3 aEnd, float aDuration, bool aSnapping)
{
    return Anchor(aRect, aEnd, 7, aDuration, aSnapping);
}

Tweener DOShakeAnchorPos(RectTransform& aRect, float aDuration, float aStrength, float aVibrato, float aRandomness,
                         bool aSnapping, bool aFadeOut)
{
    TweenRecord& r = Tweens::NewTweener(TweenPlug::AnchorPos, &aRect, TweenValue{}, aDuration);
    TweenPool::SetUpShake(r, TweenValue(aStrength, aStrength, 0.0), aVibrato, aRandomness, aSnapping, aFadeOut);
    return Tweener(r);
}

Tweener DOPunchAnchorPos(RectTransform& aRect, Vector2 aPunch, float aDuration, float aVibrato, float aElasticity)
{
    TweenRecord& r = Tweens::NewTweener(TweenPlug::AnchorPos, &aRect, TweenValue{}, aDuration);
    r.motion = TweenMotion::Punch;
    // Depth gets no strength, so the punch acts on x and y.
    r.strength = TweenValue(aPunch.x, aPunch.y, 0.0);
    r.vibrato = aVibrato;
    // An elasticity of 1.5 is stored as 1, and one of -0.2 as 0.
    r.elasticity = Mathf::Clamp01(aElasticity);
    return Tweener(r);
}

Tweener DOColor(Graphic& aGraphic, Color aEnd, float aDuration)
{
    return Tweener(Tweens::NewTweener(TweenPlug::GraphicColor, &aGraphic, TweenTraits<Color>::To(aEnd), aDuration));
}

Tweener DOFade(Graphic& aGraphic, float aEndAlpha, float aDuration)
{
    return Tweener(Tweens::NewTweener(TweenPlug::GraphicAlpha, &aGraphic, TweenValue(aEndAlpha), aDuration));
}

Tweener DOFade(CanvasGroup& aGroup, float aEndAlpha, float aDuration)
{
    return Tweener(Tweens::NewTweener(TweenPlug::CanvasGroupAlpha, &aGroup, TweenValue(aEndAlpha), aDuration));
}

Tweener DOFillAmount(Image& aImage, float aEnd, float aDuration)
{
    return Tweener(Tweens::NewTweener(TweenPlug::ImageFill, &aImage, TweenValue(aEnd), aDuration));
}
