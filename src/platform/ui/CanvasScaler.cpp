/*
 * Turns a screen size into a canvas scale by blending the width and height ratios.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/MathFields.h"

void CanvasScaler::DeclareFields(Fields& aFields)
{
    aFields.Authored("referenceResolution", referenceResolution).Authored("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(Vector2 aScreenSize) const
{
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || aScreenSize.x <= 0 || aScreenSize.y <= 0) return 1.0f;
    const float logWidth = std::log2(aScreenSize.x / referenceResolution.x);
    const float logHeight = std::log2(aScreenSize.y / referenceResolution.y);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // With a width ratio of 2, a height ratio of 1 and a match of 0.5, the logs 1 and 0 blend to
    // 0.5, giving a factor of about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}
