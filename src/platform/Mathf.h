#pragma once
// Scalar maths for gameplay and UI: clamping, interpolation, angles in degrees and float-to-int rounding,
// with the semantics game code expects from an engine (degrees, clamped Lerp, ties-to-even rounding).
#include <cmath>
#include <limits>

struct Mathf final {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, as engines define it; Approximately scales it up.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float aValue) { return aValue < 0.0f ? -aValue : aValue; }
    static constexpr float Min(float aA, float aB) { return aA < aB ? aA : aB; }
    static constexpr float Max(float aA, float aB) { return aA > aB ? aA : aB; }
    static constexpr int Min(int aA, int aB) { return aA < aB ? aA : aB; }
    static constexpr int Max(int aA, int aB) { return aA > aB ? aA : aB; }
    // Zero counts as positive, so a direction taken from Sign is never zero.
    static constexpr float Sign(float aValue) { return aValue >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float aValue, float aMin, float aMax)
    {
        return aValue < aMin ? aMin : (aValue > aMax ? aMax : aValue);
    }
    static constexpr int Clamp(int aValue, int aMin, int aMax)
    {
        return aValue < aMin ? aMin : (aValue > aMax ? aMax : aValue);
    }
    static constexpr float Clamp01(float aValue) { return Clamp(aValue, 0.0f, 1.0f); }

    static constexpr float Lerp(float aA, float aB, float aT) { return aA + (aB - aA) * Clamp01(aT); }
    static constexpr float LerpUnclamped(float aA, float aB, float aT) { return aA + (aB - aA) * aT; }
    // Equal bounds give 0 rather than a division by zero.
    static constexpr float InverseLerp(float aA, float aB, float aValue)
    {
        return aA != aB ? Clamp01((aValue - aA) / (aB - aA)) : 0.0f;
    }
    static constexpr float MoveTowards(float aCurrent, float aTarget, float aMaxDelta)
    {
        if (Abs(aTarget - aCurrent) <= aMaxDelta) return aTarget;
        return aCurrent + Sign(aTarget - aCurrent) * aMaxDelta;
    }
    static constexpr float SmoothStep(float aFrom, float aTo, float aT)
    {
        const float t = Clamp01(aT);
        const float s = -2.0f * t * t * t + 3.0f * t * t;
        return aTo * s + aFrom * (1.0f - s);
    }

    // Relative tolerance for large values, a few denormals near zero.
    static constexpr bool Approximately(float aA, float aB)
    {
        return Abs(aB - aA) < Max(1e-6f * Max(Abs(aA), Abs(aB)), Epsilon * 8.0f);
    }

    static float Sqrt(float aValue) { return std::sqrt(aValue); }
    static float Sin(float aRadians) { return std::sin(aRadians); }
    static float Cos(float aRadians) { return std::cos(aRadians); }
    static float Acos(float aValue) { return std::acos(aValue); }
    static float Atan2(float aY, float aX) { return std::atan2(aY, aX); }
    static float Floor(float aValue) { return std::floor(aValue); }
    static float Ceil(float aValue) { return std::ceil(aValue); }
    // Ties go to the even neighbour (2.5 -> 2, 3.5 -> 4); the game never changes the FPU rounding mode.
    static float Round(float aValue) { return std::nearbyint(aValue); }

    // Out-of-range values saturate and NaN gives 0, instead of the undefined float-to-int cast.
    static int FloorToInt(float aValue) { return ToIntSaturated(std::floor(aValue)); }
    static int CeilToInt(float aValue) { return ToIntSaturated(std::ceil(aValue)); }
    static int RoundToInt(float aValue) { return ToIntSaturated(std::nearbyint(aValue)); }

    // Wraps into [0, aLength); a negative time wraps from the top, unlike fmod.
    static float Repeat(float aT, float aLength)
    {
        return Clamp(aT - std::floor(aT / aLength) * aLength, 0.0f, aLength);
    }
    static float PingPong(float aT, float aLength)
    {
        const float t = Repeat(aT, aLength * 2.0f);
        return aLength - Abs(t - aLength);
    }
    // Shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float aCurrent, float aTarget)
    {
        float delta = Repeat(aTarget - aCurrent, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float aA, float aB, float aT) { return aA + DeltaAngle(aA, aB) * Clamp01(aT); }
    static float MoveTowardsAngle(float aCurrent, float aTarget, float aMaxDelta)
    {
        const float delta = DeltaAngle(aCurrent, aTarget);
        if (-aMaxDelta < delta && delta < aMaxDelta) return aTarget;
        return MoveTowards(aCurrent, aCurrent + delta, aMaxDelta);
    }
    // Any angle to [0, 360); Repeat alone can hand back 360 for tiny negative inputs.
    static float NormalizeAngle(float aDegrees)
    {
        float a = std::fmod(aDegrees, 360.0f);
        if (a < 0.0f) a += 360.0f;
        return a >= 360.0f ? 0.0f : a;
    }

private:
    static int ToIntSaturated(float aWhole)
    {
        if (std::isnan(aWhole)) return 0;
        if (aWhole >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (aWhole < -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(aWhole);
    }
};
