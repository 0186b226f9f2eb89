#pragma once
// A rotation. Angles are degrees; Euler angles apply Z, then X, then Y (roll, pitch, yaw) in the left-handed,
// Y-up, Z-forward world frame. q1 * q2 rotates by q2 first, then by q1.
#include "platform/Vector3.h"

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float aX, float aY, float aZ, float aW) : x(aX), y(aY), z(aZ), w(aW) {}

    static const Quaternion identity;

    static Quaternion Euler(float aX, float aY, float aZ);
    static Quaternion Euler(Vector3 aDegrees) { return Euler(aDegrees.x, aDegrees.y, aDegrees.z); }
    // Each angle in [0, 360); at the pitch poles (x = 90 or 270) the roll is folded into y and z is 0.
    Vector3 eulerAngles() const;

    static Quaternion AngleAxis(float aDegrees, Vector3 aAxis);
    // Forward (+Z) onto aForward, up as close to aUp as it can be. A zero aForward gives identity.
    static Quaternion LookRotation(Vector3 aForward, Vector3 aUp = Vector3::up);
    static Quaternion FromToRotation(Vector3 aFrom, Vector3 aTo);

    static constexpr float Dot(Quaternion aA, Quaternion aB)
    {
        return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z + aA.w * aB.w;
    }
    static Quaternion Inverse(Quaternion aRotation);
    // Degrees between two rotations, in [0, 180].
    static float Angle(Quaternion aA, Quaternion aB);
    // Shortest path; t is clamped to [0, 1] except in the Unclamped forms.
    static Quaternion Slerp(Quaternion aA, Quaternion aB, float aT);
    static Quaternion SlerpUnclamped(Quaternion aA, Quaternion aB, float aT);
    static Quaternion Lerp(Quaternion aA, Quaternion aB, float aT);
    static Quaternion LerpUnclamped(Quaternion aA, Quaternion aB, float aT);
    static Quaternion RotateTowards(Quaternion aFrom, Quaternion aTo, float aMaxDegreesDelta);
    // A (nearly) zero quaternion normalises to identity rather than NaN.
    static Quaternion Normalize(Quaternion aRotation);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    constexpr bool operator==(const Quaternion&) const = default;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

constexpr Quaternion operator*(Quaternion aL, Quaternion aR)
{
    return {aL.w * aR.x + aL.x * aR.w + aL.y * aR.z - aL.z * aR.y,
            aL.w * aR.y + aL.y * aR.w + aL.z * aR.x - aL.x * aR.z,
            aL.w * aR.z + aL.z * aR.w + aL.x * aR.y - aL.y * aR.x,
            aL.w * aR.w - aL.x * aR.x - aL.y * aR.y - aL.z * aR.z};
}

// Rotates a vector by a unit quaternion: v + w·t + q×t with t = 2·(q×v).
constexpr Vector3 operator*(Quaternion aQ, Vector3 aV)
{
    const Vector3 q(aQ.x, aQ.y, aQ.z);
    const Vector3 t = 2.0f * Vector3::Cross(q, aV);
    return aV + aQ.w * t + Vector3::Cross(q, t);
}
