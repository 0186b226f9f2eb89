/*
 * Float arithmetic for world-space vectors, header-only, with each operation taking its vectors by
 * value. Most results build on a few primitives: lengths and distances come from the squared
 * magnitude, angles and projections from Dot, and the sign of a turn from Cross. Functions that
 * divide by a length first test for a tiny or zero one and return a fixed result instead of NaN,
 * while the plain division operators leave that to the caller.
 */
#pragma once
// A 3D point or direction in world space: left-handed, X right, Y up, Z forward (away from the camera).
#include "platform/Mathf.h"
#include "platform/Vector2.h"

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float aX, float aY, float aZ) : x(aX), y(aY), z(aZ) {}
    // Explicit so a 2D UI value never slides into a 3D call unnoticed; z is 0.
    constexpr explicit Vector3(Vector2 aV) : x(aV.x), y(aV.y), z(0.0f) {}
    constexpr Vector2 ToVector2() const { return {x, y}; }

    // Only declared here, because Vector3 is still incomplete inside its own body; the inline
    // constexpr definitions follow the class.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    // Needs no square root, so length tests compare this with a squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector3 normalized() const
    {
        const float mag = magnitude();
        // Vectors of length 1e-5 or less become zero rather than being blown up by the division,
        // so a caller can't count on a unit result. (3, 0, 4) has length 5 and gives (0.6, 0,
        // 0.8).
        return mag > 1e-5f ? Vector3(x / mag, y / mag, z / mag) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    static Vector3 Normalize(Vector3 aV) { return aV.normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 aO) { x += aO.x; y += aO.y; z += aO.z; return *this; }
    constexpr Vector3& operator-=(Vector3 aO) { x -= aO.x; y -= aO.y; z -= aO.z; return *this; }
    constexpr Vector3& operator*=(float aS) { x *= aS; y *= aS; z *= aS; return *this; }
    // aS must not be zero; nothing here guards the division.
    constexpr Vector3& operator/=(float aS) { x /= aS; y /= aS; z /= aS; return *this; }
    // Exact comparison; use Approximately for computed values.
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(Vector3 aA, Vector3 aB) { return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z; }
    // Cross(right, up) == forward in this left-handed frame, and Cross(up, forward) == right.
    static constexpr Vector3 Cross(Vector3 aA, Vector3 aB)
    {
        // Swapping the arguments negates the result, and parallel vectors give zero.
        return {aA.y * aB.z - aA.z * aB.y, aA.z * aB.x - aA.x * aB.z, aA.x * aB.y - aA.y * aB.x};
    }
    static constexpr Vector3 Scale(Vector3 aA, Vector3 aB) { return {aA.x * aB.x, aA.y * aB.y, aA.z * aB.z}; }
    static constexpr Vector3 Min(Vector3 aA, Vector3 aB)
    {
        // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 4) give
        // (1, 2, 0).
        return {Mathf::Min(aA.x, aB.x), Mathf::Min(aA.y, aB.y), Mathf::Min(aA.z, aB.z)};
    }
    static constexpr Vector3 Max(Vector3 aA, Vector3 aB)
    {
        return {Mathf::Max(aA.x, aB.x), Mathf::Max(aA.y, aB.y), Mathf::Max(aA.z, aB.z)};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 aA, Vector3 aB, float aT)
    {
        // aT outside [0, 1] extrapolates: from 2 to 6 at 1.5 gives 8. At aT = 1 rounding may leave
        // the result slightly off aB.
        return {aA.x + (aB.x - aA.x) * aT, aA.y + (aB.y - aA.y) * aT, aA.z + (aB.z - aA.z) * aT};
    }
    static constexpr Vector3 Lerp(Vector3 aA, Vector3 aB, float aT) { return LerpUnclamped(aA, aB, Mathf::Clamp01(aT)); }
    static constexpr Vector3 Reflect(Vector3 aDirection, Vector3 aNormal)
    {
        // aNormal must have unit length, since f isn't divided by its square. (1, -1, 0) against
        // (0, 1, 0) has dot -1, so f is 2 and the result is (1, 1, 0).
        const float f = -2.0f * Dot(aNormal, aDirection);
        return {f * aNormal.x + aDirection.x, f * aNormal.y + aDirection.y, f * aNormal.z + aDirection.z};
    }
    // A (nearly) zero aOnNormal projects everything to zero.
    static constexpr Vector3 Project(Vector3 aV, Vector3 aOnNormal)
    {
        const float sqrMag = Dot(aOnNormal, aOnNormal);
        if (sqrMag < 1e-15f) return {};
        // Dividing by the squared length lets aOnNormal have any usable length: (3, 4, 0) onto (2,
        // 0, 0) gives f = 6 / 4 = 1.5, so (3, 0, 0).
        const float f = Dot(aV, aOnNormal) / sqrMag;
        return {aOnNormal.x * f, aOnNormal.y * f, aOnNormal.z * f};
    }
    static constexpr Vector3 ProjectOnPlane(Vector3 aV, Vector3 aPlaneNormal)
    {
        // Removes the part along the normal; with a nearly zero normal Project returns zero and aV
        // comes back unchanged.
        const Vector3 p = Project(aV, aPlaneNormal);
        return {aV.x - p.x, aV.y - p.y, aV.z - p.z};
    }

    // The free operator- is declared after the class and isn't visible in member bodies, so the
    // differences are spelled out.
    static float Distance(Vector3 aA, Vector3 aB) { return Vector3(aA.x - aB.x, aA.y - aB.y, aA.z - aB.z).magnitude(); }
    static bool Approximately(Vector3 aA, Vector3 aB, float aTolerance = 1e-5f)
    {
        // The tolerance bounds the straight-line distance, not each axis.
        return Vector3(aA.x - aB.x, aA.y - aB.y, aA.z - aB.z).sqrMagnitude() <= aTolerance * aTolerance;
    }
    static Vector3 MoveTowards(Vector3 aCurrent, Vector3 aTarget, float aMaxDistanceDelta)
    {
        const Vector3 to(aTarget.x - aCurrent.x, aTarget.y - aCurrent.y, aTarget.z - aCurrent.z);
        const float sqrDistance = to.sqrMagnitude();
        // Returning aTarget itself makes arrival exact and keeps a zero distance out of the
        // division below. The sign test matters because squaring would hide a negative delta,
        // which moves away from the target.
        if (sqrDistance == 0.0f || (aMaxDistanceDelta >= 0.0f && sqrDistance <= aMaxDistanceDelta * aMaxDistanceDelta))
            return aTarget;
        // From the origin to (3, 0, 4) with delta 2, step is 2 / 5 = 0.4, giving (1.2, 0, 1.6).
        const float step = aMaxDistanceDelta / Mathf::Sqrt(sqrDistance);
        return {aCurrent.x + to.x * step, aCurrent.y + to.y * step, aCurrent.z + to.z * step};
    }
    static Vector3 ClampMagnitude(Vector3 aVector, float aMaxLength)
    {
        const float sqrMag = aVector.sqrMagnitude();
        if (sqrMag <= aMaxLength * aMaxLength) return aVector;
        // (3, 0, 4) limited to 2.5 gives f = 0.5 and (1.5, 0, 2), the same direction. A zero
        // vector has already returned above.
        const float f = aMaxLength / Mathf::Sqrt(sqrMag);
        return {aVector.x * f, aVector.y * f, aVector.z * f};
    }
    // Unsigned, in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 aFrom, Vector3 aTo)
    {
        const float denominator = Mathf::Sqrt(aFrom.sqrMagnitude() * aTo.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where Acos has no real
        // answer, hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(aFrom, aTo) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Signed as the turn about aAxis that takes aFrom to aTo: SignedAngle(forward, right, up) is +90.
    static float SignedAngle(Vector3 aFrom, Vector3 aTo, Vector3 aAxis)
    {
        // The axis decides only the sign; the angle is not measured in the plane across it.
        // SignedAngle(right, forward, up) is -90.
        return Angle(aFrom, aTo) * Mathf::Sign(Dot(aAxis, Cross(aFrom, aTo)));
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

constexpr Vector3 operator+(Vector3 aA, Vector3 aB) { return {aA.x + aB.x, aA.y + aB.y, aA.z + aB.z}; }
constexpr Vector3 operator-(Vector3 aA, Vector3 aB) { return {aA.x - aB.x, aA.y - aB.y, aA.z - aB.z}; }
constexpr Vector3 operator*(Vector3 aV, float aS) { return {aV.x * aS, aV.y * aS, aV.z * aS}; }
// Lets the scalar stand on either side.
constexpr Vector3 operator*(float aS, Vector3 aV) { return {aV.x * aS, aV.y * aS, aV.z * aS}; }
constexpr Vector3 operator/(Vector3 aV, float aS) { return {aV.x / aS, aV.y / aS, aV.z / aS}; }
