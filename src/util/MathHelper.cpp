/*
 * Pure float and vector arithmetic without shared state: each result depends on the arguments
 * alone. The vector overloads apply the scalar versions to each component, and LerpClamped is
 * TrimToRange followed by Lerp.
 */
#include "util/MathHelper.h"

#include <cmath>

bool MathHelper::InRange(float aValue, float aLower, float aUpper) { return aLower < aValue && aValue < aUpper; }

float MathHelper::Closest(float aValue, float aOut1, float aOut2)
{
    return std::fabs(aValue - aOut1) < std::fabs(aValue - aOut2) ? aOut1 : aOut2;
}

float MathHelper::Limit(float aValue, float aLimit)
{
    // aLimit is taken as a size, so it must not be negative: the allowed band runs from -aLimit to
    // aLimit.
    if (aValue > aLimit) return aLimit;
    if (aValue < -aLimit) return -aLimit;
    return aValue;
}

bool MathHelper::Equal(float aA, float aB, float aDiff) { return std::fabs(aA - aB) <= aDiff; }

bool MathHelper::Equal(Vector2 aA, Vector2 aB, float aDiff) { return Equal(aA.x, aB.x, aDiff) && Equal(aA.y, aB.y, aDiff); }

bool MathHelper::Equal(Vector3 aA, Vector3 aB, float aDiff)
{
    return Equal(aA.x, aB.x, aDiff) && Equal(aA.y, aB.y, aDiff) && Equal(aA.z, aB.z, aDiff);
}

float MathHelper::Remap(float aValue, float aLower1, float aUpper1, float aLower2, float aUpper2)
{
    // t is the position within the first range and is not clamped, so values outside it
    // extrapolate. The first range must not be empty, as its width is the divisor. Mapping 5 from
    // 0..10 to 100..200 gives t = 0.5 and returns 150.
    const float t = (aValue - aLower1) / (aUpper1 - aLower1);
    return (1.0f - t) * aLower2 + t * aUpper2;
}

float MathHelper::TrimToRange(float aValue, float aLower, float aUpper)
{
    if (aValue > aUpper) return aUpper;
    if (aValue < aLower) return aLower;
    return aValue;
}

float MathHelper::Lerp(float aLower, float aUpper, float aValue) { return (1.0f - aValue) * aLower + aValue * aUpper; }

float MathHelper::LerpClamped(float aLower, float aUpper, float aValue)
{
    return Lerp(aLower, aUpper, TrimToRange(aValue, 0.0f, 1.0f));
}

// The inverse of the scalar Lerp, so the bounds must differ; the result leaves 0..1 when aValue
// lies outside them.
float MathHelper::LerpInv(float aLower, float aUpper, float aValue) { return (aValue - aLower) / (aUpper - aLower); }

Vector2 MathHelper::Lerp(Vector2 aLower, Vector2 aUpper, float aCoef)
{
    return {Lerp(aLower.x, aUpper.x, aCoef), Lerp(aLower.y, aUpper.y, aCoef)};
}

float MathHelper::Distance(float aX, float aY) { return std::sqrt(aX * aX + aY * aY); }

float MathHelper::Distance(Vector2 aA) { return Distance(aA.x, aA.y); }

float MathHelper::Distance(Vector2 aA, Vector2 aB) { return Distance(aB.x - aA.x, aB.y - aA.y); }

Vector2 MathHelper::Resize(float aWidth, float aHeight, float aMaxWidth, float aMaxHeight)
{
    if (aWidth <= aMaxWidth && aHeight <= aMaxHeight) return {aWidth, aHeight};
    if (aWidth >= aMaxWidth) return {aMaxWidth, aHeight * aMaxWidth / aWidth};
    // Reached only when the width is below its maximum and the height above: 100 × 200 in a 200 ×
    // 100 box becomes 50 × 100.
    return {aWidth * aMaxHeight / aHeight, aMaxHeight};
}

float MathHelper::Max(float aA, float aB) { return aA > aB ? aA : aB; }
int MathHelper::Max(int aA, int aB) { return aA > aB ? aA : aB; }
float MathHelper::Min(float aA, float aB) { return aA < aB ? aA : aB; }
int MathHelper::Min(int aA, int aB) { return aA < aB ? aA : aB; }
