#include "util/MathHelper.h"

#include <cmath>

bool MathHelper::InRange(float aValue, float aLower, float aUpper) { return aLower < aValue && aValue < aUpper; }

float MathHelper::Closest(float aValue, float aOut1, float aOut2)
{
    return std::fabs(aValue - aOut1) < std::fabs(aValue - aOut2) ? aOut1 : aOut2;
}

float MathHelper::Limit(float aValue, float aLimit)
{
    if (aValue > aLimit) return aLimit;
    if (aValue < -aLimit) return -aLimit;
    return aValue;
}

bool MathHelper::Equal(float aA, float aB, float aDiff) { return std::fabs(aA - aB) <= aDiff; }

float MathHelper::Remap(float aValue, float aLower1, float aUpper1, float aLower2, float aUpper2)
{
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

float MathHelper::LerpInv(float aLower, float aUpper, float aValue) { return (aValue - aLower) / (aUpper - aLower); }

float MathHelper::Distance(float aX, float aY) { return std::sqrt(aX * aX + aY * aY); }

float MathHelper::Max(float aA, float aB) { return aA > aB ? aA : aB; }
int MathHelper::Max(int aA, int aB) { return aA > aB ? aA : aB; }
float MathHelper::Min(float aA, float aB) { return aA < aB ? aA : aB; }
int MathHelper::Min(int aA, int aB) { return aA < aB ? aA : aB; }
