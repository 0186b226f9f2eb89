/*
 * Carries different value types as the same four doubles, so arithmetic on them needs no knowledge
 * of the type. A trait's To widens a value into the leading channels and leaves the rest at 0, the
 * operators work on all four regardless, and From narrows the result when it is handed out.
 * Rounding and clamping for whole numbers sit in From alone, so fractions survive between steps.
 */
#pragma once
// What a tween interpolates: up to four channels in double precision, so 64-bit counts and money-sized
// numbers tween without losing steps. TweenTraits converts the game's value types in and out.
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

struct TweenValue {
    double v[4] = {0, 0, 0, 0};

    constexpr TweenValue() = default;
    // Left implicit so that a plain number converts by itself; channels not given are 0 and add
    // nothing to sums and differences.
    constexpr TweenValue(double aX, double aY = 0, double aZ = 0, double aW = 0) : v{aX, aY, aZ, aW} {}

    constexpr TweenValue operator+(const TweenValue& aO) const
    {
        return {v[0] + aO.v[0], v[1] + aO.v[1], v[2] + aO.v[2], v[3] + aO.v[3]};
    }
    constexpr TweenValue operator-(const TweenValue& aO) const
    {
        return {v[0] - aO.v[0], v[1] - aO.v[1], v[2] - aO.v[2], v[3] - aO.v[3]};
    }
    constexpr TweenValue operator*(double aS) const { return {v[0] * aS, v[1] * aS, v[2] * aS, v[3] * aS}; }
    // Exact comparison of all four channels, with no tolerance; a NaN in one makes a value unequal
    // even to itself.
    constexpr bool operator==(const TweenValue&) const = default;

    Vector3 ToVector3() const
    {
        return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    }
    static constexpr TweenValue Of(Vector3 aV) { return {aV.x, aV.y, aV.z}; }
};

// Left undefined, so tweening a type without a specialisation fails to compile.
template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
    static constexpr int channels = 1;
    static TweenValue To(float aV) { return {aV}; }
    static float From(const TweenValue& aV) { return static_cast<float>(aV.v[0]); }
};
template <>
struct TweenTraits<double> {
    static constexpr int channels = 1;
    static TweenValue To(double aV) { return {aV}; }
    static double From(const TweenValue& aV) { return aV.v[0]; }
};
// Whole numbers round to the nearest step (ties to even) and saturate at the type's range.
template <>
struct TweenTraits<int> {
    static constexpr int channels = 1;
    static TweenValue To(int aV) { return {static_cast<double>(aV)}; }
    static int From(const TweenValue& aV)
    {
        const double r = std::nearbyint(aV.v[0]);
        // Only NaN differs from itself. It would slip through both range tests below, and casting
        // it to int is undefined.
        if (!(r == r)) return 0;
        // Tested before the cast, since converting a double outside int's range is undefined: 3e9
        // gives 2147483647.
        if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        return static_cast<int>(r);
    }
};
template <>
struct TweenTraits<std::int64_t> {
    static constexpr int channels = 1;
    // Exact up to 2^53; past that neighbouring counts can share one double, as 9007199254740993
    // becomes 9007199254740992.
    static TweenValue To(std::int64_t aV) { return {static_cast<double>(aV)}; }
    static std::int64_t From(const TweenValue& aV)
    {
        const double r = std::nearbyint(aV.v[0]);
        if (!(r == r)) return 0;
        // 2^63 is exactly representable; anything at or past it saturates.
        if (r >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
        // -2^63 is the type's own minimum, so the equal case still returns the exact value.
        if (r <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(r);
    }
};
template <>
struct TweenTraits<Vector2> {
    static constexpr int channels = 2;
    static TweenValue To(Vector2 aV) { return {aV.x, aV.y}; }
    static Vector2 From(const TweenValue& aV) { return {static_cast<float>(aV.v[0]), static_cast<float>(aV.v[1])}; }
};
template <>
struct TweenTraits<Vector3> {
    static constexpr int channels = 3;
    static TweenValue To(Vector3 aV) { return TweenValue::Of(aV); }
    static Vector3 From(const TweenValue& aV) { return aV.ToVector3(); }
};
template <>
struct TweenTraits<Color> {
    static constexpr int channels = 4;
    static TweenValue To(Color aV) { return {aV.r, aV.g, aV.b, aV.a}; }
    static Color From(const TweenValue& aV)
    {
        return {static_cast<float>(aV.v[0]), static_cast<float>(aV.v[1]), static_cast<float>(aV.v[2]),
                static_cast<float>(aV.v[3])};
    }
};
