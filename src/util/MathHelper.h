#pragma once
// Small float helpers: tolerant comparison, interpolation, clamping, distances and fitting a size into a box.

class MathHelper {
public:
    // Both bounds exclusive.
    static bool InRange(float aValue, float aLower, float aUpper);
    // A tie goes to aOut2.
    static float Closest(float aValue, float aOut1, float aOut2);
    static float Limit(float aValue, float aLimit);
    // The tolerance is inclusive.
    static bool Equal(float aA, float aB, float aDiff);
    static float Remap(float aValue, float aLower1, float aUpper1, float aLower2, float aUpper2);
    static float TrimToRange(float aValue, float aLower, float aUpper);
    static float Lerp(float aLower, float aUpper, float aValue);
    static float LerpClamped(float aLower, float aUpper, float aValue);
    static float LerpInv(float aLower, float aUpper, float aValue);
    static float Distance(float aX, float aY);
    static float Max(float aA, float aB);
    static int Max(int aA, int aB);
    static float Min(float aA, float aB);
    static int Min(int aA, int aB);
};
