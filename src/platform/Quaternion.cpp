#include "platform/Quaternion.h"

namespace {

// Below this cos(pitch) the yaw and roll axes coincide and only their sum is defined.
constexpr float GIMBAL_COS = 1e-5f;
// Directions this close to opposite (dot of unit vectors) leave the turn axis undefined.
constexpr float OPPOSITE_DOT = -1.0f + 1e-6f;

Quaternion FromBasis(Vector3 aX, Vector3 aY, Vector3 aZ)
{
    // Columns are the rotated right, up and forward; pick the largest diagonal term to divide by.
    const float m00 = aX.x, m01 = aY.x, m02 = aZ.x;
    const float m10 = aX.y, m11 = aY.y, m12 = aZ.y;
    const float m20 = aX.z, m21 = aY.z, m22 = aZ.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::Euler(float aX, float aY, float aZ)
{
    const float hx = aX * Mathf::Deg2Rad * 0.5f;
    const float hy = aY * Mathf::Deg2Rad * 0.5f;
    const float hz = aZ * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx));
    const Quaternion qy(0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy));
    const Quaternion qz(0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz));
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const
{
    const Quaternion q = Normalize(*this);
    // The rotation matrix terms of R = Ry·Rx·Rz that the three angles can be read from.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // -sin(x)
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);  // sin(y)cos(x)
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);  // cos(x)sin(z)
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float cosX = Mathf::Sqrt(m10 * m10 + m11 * m11);
    float ex = Mathf::Atan2(-m12, cosX);
    float ey = 0.0f;
    float ez = 0.0f;
    if (cosX > GIMBAL_COS) {
        ey = Mathf::Atan2(m02, m22);
        ez = Mathf::Atan2(m10, m11);
    } else {
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        ey = Mathf::Atan2(-m20, m00);
    }
    return {Mathf::NormalizeAngle(ex * Mathf::Rad2Deg), Mathf::NormalizeAngle(ey * Mathf::Rad2Deg),
            Mathf::NormalizeAngle(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float aDegrees, Vector3 aAxis)
{
    const Vector3 axis = aAxis.normalized();
    if (axis.sqrMagnitude() == 0.0f) return identity;
    const float half = aDegrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 aForward, Vector3 aUp)
{
    const Vector3 forward = aForward.normalized();
    if (forward.sqrMagnitude() == 0.0f) return identity;
    const Vector3 right = Vector3::Cross(aUp, forward).normalized();
    // Looking along the up vector (or with no up at all): the plain turn of forward onto the target.
    if (right.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, forward);
    return FromBasis(right, Vector3::Cross(forward, right), forward);
}

Quaternion Quaternion::FromToRotation(Vector3 aFrom, Vector3 aTo)
{
    const Vector3 from = aFrom.normalized();
    const Vector3 to = aTo.normalized();
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return identity;
    const float d = Vector3::Dot(from, to);
    if (d <= OPPOSITE_DOT) {
        // Opposite: the axis is undefined and any one at right angles to from will do.
        Vector3 axis = Vector3::Cross(Vector3::right, from);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, from);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(from, to);
    return Normalize({axis.x, axis.y, axis.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion aRotation)
{
    const float sqrNorm = Dot(aRotation, aRotation);
    if (sqrNorm < 1e-30f) return identity;
    const float f = 1.0f / sqrNorm;
    return {-aRotation.x * f, -aRotation.y * f, -aRotation.z * f, aRotation.w * f};
}

float Quaternion::Angle(Quaternion aA, Quaternion aB)
{
    // From the relative rotation with atan2: acos of a dot near 1 loses small angles to rounding.
    const Quaternion d = Inverse(Normalize(aA)) * Normalize(aB);
    const float sinHalf = Mathf::Sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * Mathf::Atan2(sinHalf, Mathf::Abs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion aA, Quaternion aB, float aT)
{
    float d = Dot(aA, aB);
    if (d < 0.0f) {
        aB = {-aB.x, -aB.y, -aB.z, -aB.w};
        d = -d;
    }
    // Nearly the same rotation: sin(theta) is too small to divide by, and a straight blend is exact enough.
    if (d > 0.9995f) return LerpUnclamped(aA, aB, aT);
    const float theta = Mathf::Acos(Mathf::Min(d, 1.0f));
    const float s = Mathf::Sin(theta);
    const float wa = Mathf::Sin((1.0f - aT) * theta) / s;
    const float wb = Mathf::Sin(aT * theta) / s;
    return Normalize({aA.x * wa + aB.x * wb, aA.y * wa + aB.y * wb, aA.z * wa + aB.z * wb, aA.w * wa + aB.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion aA, Quaternion aB, float aT)
{
    return SlerpUnclamped(aA, aB, Mathf::Clamp01(aT));
}

Quaternion Quaternion::LerpUnclamped(Quaternion aA, Quaternion aB, float aT)
{
    if (Dot(aA, aB) < 0.0f) aB = {-aB.x, -aB.y, -aB.z, -aB.w};
    return Normalize({aA.x + (aB.x - aA.x) * aT, aA.y + (aB.y - aA.y) * aT, aA.z + (aB.z - aA.z) * aT,
                      aA.w + (aB.w - aA.w) * aT});
}

Quaternion Quaternion::Lerp(Quaternion aA, Quaternion aB, float aT)
{
    return LerpUnclamped(aA, aB, Mathf::Clamp01(aT));
}

Quaternion Quaternion::RotateTowards(Quaternion aFrom, Quaternion aTo, float aMaxDegreesDelta)
{
    const float angle = Angle(aFrom, aTo);
    // Arrives exactly, so callers can compare against the target to know they are done.
    if (angle <= aMaxDegreesDelta) return aTo;
    return SlerpUnclamped(aFrom, aTo, aMaxDegreesDelta / angle);
}

Quaternion Quaternion::Normalize(Quaternion aRotation)
{
    const float norm = Mathf::Sqrt(Dot(aRotation, aRotation));
    if (norm < 1e-15f) return identity;
    return {aRotation.x / norm, aRotation.y / norm, aRotation.z / norm, aRotation.w / norm};
}
