#pragma once
// Small float helpers: tolerant comparison, interpolation, clamping, distances and fitting a size into a box.
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class MathHelper {
public:
    // Both bounds exclusive.
    static bool InRange(float aValue, float aLower, float aUpper);
    // A tie goes to aOut2.
    static float Closest(float aValue, float aOut1, float aOut2);
    static float Limit(float aValue, float aLimit);
    // The tolerance is inclusive.
    static bool Equal(float aA, float aB, float aDiff);
    static bool Equal(Vector2 aA, Vector2 aB, float aDiff);
    static bool Equal(Vector3 aA, Vector3 aB, float aDiff);
    static float Remap(float aValue, float aLower1, float aUpper1, float aLower2, float aUpper2);
    static float TrimToRange(float aValue, float aLower, float aUpper);
    static float Lerp(float aLower, float aUpper, float aValue);
    static float LerpClamped(float aLower, float aUpper, float aValue);
    static float LerpInv(float aLower, float aUpper, float aValue);
    static Vector2 Lerp(Vector2 aLower, Vector2 aUpper, float aCoef);
    static float Distance(float aX, float aY);
    static float Distance(Vector2 aA);
    static float Distance(Vector2 aA, Vector2 aB);
    static float Max(float aA, float aB);
    static int Max(int aA, int aB);
    static float Min(float aA, float aB);
    static int Min(int aA, int aB);
    // Fits one side only: when both are too large the width decides, and the height may still be too large.
    static Vector2 Resize(float aWidth, float aHeight, float aMaxWidth, float aMaxHeight);
};
