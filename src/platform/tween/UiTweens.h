#pragma once
// Tweens of UI values: a rect transform's anchored position, a graphic's (image's, text's) colour and alpha,
// a canvas group's alpha, an image's fill. Each belongs to the component it changes.
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

Tweener DOAnchorPos(RectTransform& aRect, Vector2 aEnd, float aDuration, bool aSnapping = false);
Tweener DOAnchorPosX(RectTransform& aRect, float aEnd, float aDuration, bool aSnapping = false);
Tweener DOAnchorPosY(RectTransform& aRect, float aEnd, float aDuration, bool aSnapping = false);
Tweener DOAnchorPos3D(RectTransform& aRect, Vector3 aEnd, float aDuration, bool aSnapping = false);
// Shakes the anchored position in its plane; see DOShakePosition.
Tweener DOShakeAnchorPos(RectTransform& aRect, float aDuration, float aStrength = 100, float aVibrato = 10,
                         float aRandomness = 90, bool aSnapping = false, bool aFadeOut = true);
Tweener DOPunchAnchorPos(RectTransform& aRect, Vector2 aPunch, float aDuration, float aVibrato = 10,
                         float aElasticity = 1);

Tweener DOColor(Graphic& aGraphic, Color aEnd, float aDuration);
// The alpha alone; the colour's other channels stay free for other tweens.
Tweener DOFade(Graphic& aGraphic, float aEndAlpha, float aDuration);
Tweener DOFade(CanvasGroup& aGroup, float aEndAlpha, float aDuration);
Tweener DOFillAmount(Image& aImage, float aEnd, float aDuration);
