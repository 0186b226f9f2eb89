/*
 * A small value type of two floats with its arithmetic and the usual geometry helpers. Operations
 * return new vectors, except Normalize and the compound assignments, which change the vector in
 * place. Length tests mostly compare squared lengths and take a square root only when a real
 * length or ratio is needed.
 */
#pragma once
// A 2D point or direction (UI positions, board coordinates, pointer deltas). Y is up; angles are in degrees.
#include "platform/Mathf.h"

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float aX, float aY) : x(aX), y(aY) {}

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Too short to have a direction: zero rather than a blown-up or NaN vector.
    Vector2 normalized() const
    {
        const float mag = magnitude();
        // (3, 4) has length 5 and becomes (0.6, 0.8).
        return mag > 1e-5f ? Vector2(x / mag, y / mag) : Vector2();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 aOther) { x += aOther.x; y += aOther.y; return *this; }
    constexpr Vector2& operator-=(Vector2 aOther) { x -= aOther.x; y -= aOther.y; return *this; }
    constexpr Vector2& operator*=(float aScalar) { x *= aScalar; y *= aScalar; return *this; }
    constexpr Vector2& operator/=(float aScalar) { x /= aScalar; y /= aScalar; return *this; }
    // Exact comparison; use Approximately for computed values.
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr float Dot(Vector2 aA, Vector2 aB) { return aA.x * aB.x + aA.y * aB.y; }
    static constexpr Vector2 Scale(Vector2 aA, Vector2 aB) { return {aA.x * aB.x, aA.y * aB.y}; }
    // Works on each component separately, so the result may be neither input: (1, 5) and (3, 2)
    // give (1, 2).
    static constexpr Vector2 Min(Vector2 aA, Vector2 aB) { return {Mathf::Min(aA.x, aB.x), Mathf::Min(aA.y, aB.y)}; }
    static constexpr Vector2 Max(Vector2 aA, Vector2 aB) { return {Mathf::Max(aA.x, aB.x), Mathf::Max(aA.y, aB.y)}; }
    // Turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 aDirection) { return {-aDirection.y, aDirection.x}; }
    // Values of aT outside 0 to 1 continue along the line: from (0, 0) to (10, 0), 1.5 gives (15,
    // 0).
    static constexpr Vector2 LerpUnclamped(Vector2 aA, Vector2 aB, float aT)
    {
        return {aA.x + (aB.x - aA.x) * aT, aA.y + (aB.y - aA.y) * aT};
    }
    static constexpr Vector2 Lerp(Vector2 aA, Vector2 aB, float aT) { return LerpUnclamped(aA, aB, Mathf::Clamp01(aT)); }
    // The normal must have unit length, or the result is scaled wrongly. For (1, -1) against (0,
    // 1) the dot product is -1, f is 2 and the result is (1, 1).
    static constexpr Vector2 Reflect(Vector2 aDirection, Vector2 aNormal)
    {
        const float f = -2.0f * Dot(aNormal, aDirection);
        return {f * aNormal.x + aDirection.x, f * aNormal.y + aDirection.y};
    }

    static float Distance(Vector2 aA, Vector2 aB) { return Vector2(aA.x - aB.x, aA.y - aB.y).magnitude(); }
    static bool Approximately(Vector2 aA, Vector2 aB, float aTolerance = 1e-5f)
    {
        // The tolerance is a distance between the two points, not a limit for each component.
        return Vector2(aA.x - aB.x, aA.y - aB.y).sqrMagnitude() <= aTolerance * aTolerance;
    }
    static Vector2 MoveTowards(Vector2 aCurrent, Vector2 aTarget, float aMaxDistanceDelta)
    {
        const Vector2 to(aTarget.x - aCurrent.x, aTarget.y - aCurrent.y);
        const float sqrDistance = to.sqrMagnitude();
        // Returning the target itself prevents overshoot and rounding leftovers, and the zero test
        // avoids a division by zero below. A negative delta moves away from the target, so it must
        // not reach the squared comparison, where -5 would pass for 5.
        if (sqrDistance == 0.0f || (aMaxDistanceDelta >= 0.0f && sqrDistance <= aMaxDistanceDelta * aMaxDistanceDelta))
            return aTarget;
        // The step is a fraction of the whole way: from (0, 0) towards (3, 4) with a delta of 1 it
        // is 0.2, giving (0.6, 0.8).
        const float step = aMaxDistanceDelta / Mathf::Sqrt(sqrDistance);
        return {aCurrent.x + to.x * step, aCurrent.y + to.y * step};
    }
    static Vector2 ClampMagnitude(Vector2 aVector, float aMaxLength)
    {
        const float sqrMag = aVector.sqrMagnitude();
        if (sqrMag <= aMaxLength * aMaxLength) return aVector;
        // With a limit of 5, (6, 8) has length 10, so the factor is 0.5 and the result (3, 4)
        // keeps its direction.
        const float f = aMaxLength / Mathf::Sqrt(sqrMag);
        return {aVector.x * f, aVector.y * f};
    }
    // Unsigned, in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 aFrom, Vector2 aTo)
    {
        const float denominator = Mathf::Sqrt(aFrom.sqrMagnitude() * aTo.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the ratio of parallel vectors slightly past 1, where the arc cosine is
        // undefined, hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(aFrom, aTo) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when aTo is counter-clockwise of aFrom, in [-180, 180].
    static float SignedAngle(Vector2 aFrom, Vector2 aTo)
    {
        // The sign comes from the 2D cross product: right to up gives 1 and so 90 degrees, up to
        // right gives -1 and so -90.
        return Angle(aFrom, aTo) * Mathf::Sign(aFrom.x * aTo.y - aFrom.y * aTo.x);
    }
};

// The constants are defined out here because Vector2 is still incomplete inside its own body;
// inline lets several source files include the header without duplicate definitions.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(Vector2 aA, Vector2 aB) { return {aA.x + aB.x, aA.y + aB.y}; }
constexpr Vector2 operator-(Vector2 aA, Vector2 aB) { return {aA.x - aB.x, aA.y - aB.y}; }
constexpr Vector2 operator*(Vector2 aV, float aScalar) { return {aV.x * aScalar, aV.y * aScalar}; }
constexpr Vector2 operator*(float aScalar, Vector2 aV) { return {aV.x * aScalar, aV.y * aScalar}; }
constexpr Vector2 operator/(Vector2 aV, float aScalar) { return {aV.x / aScalar, aV.y / aScalar}; }
// Component-wise, as sizes and scales are multiplied in UI layout.
constexpr Vector2 operator*(Vector2 aA, Vector2 aB) { return Vector2::Scale(aA, aB); }
// Divides each component by its counterpart: (6, 8) by (2, 4) gives (3, 2). Zero components in the
// divisor are not checked for.
constexpr Vector2 operator/(Vector2 aA, Vector2 aB) { return {aA.x / aB.x, aA.y / aB.y}; }
