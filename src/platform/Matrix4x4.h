#pragma once
// A 4x4 transform matrix for world transforms: points are columns, so M·p, and A·B applies B first.
// Stored column by column, as renderers expect.
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

struct Matrix4x4 {
    float m[16] = {};  // m[column * 4 + row]

    constexpr float operator()(int aRow, int aColumn) const { return m[aColumn * 4 + aRow]; }
    constexpr float& operator()(int aRow, int aColumn) { return m[aColumn * 4 + aRow]; }

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Scale, then rotate, then translate.
    static Matrix4x4 TRS(Vector3 aPosition, Quaternion aRotation, Vector3 aScale);
    static constexpr Matrix4x4 Translate(Vector3 aPosition)
    {
        Matrix4x4 r = identity;
        r(0, 3) = aPosition.x;
        r(1, 3) = aPosition.y;
        r(2, 3) = aPosition.z;
        return r;
    }

    // A singular matrix (a zero scale) has no inverse and gives zero.
    Matrix4x4 inverse() const;
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // With the perspective divide; for affine transforms MultiplyPoint3x4 is the same and cheaper.
    Vector3 MultiplyPoint(Vector3 aPoint) const;
    constexpr Vector3 MultiplyPoint3x4(Vector3 aPoint) const
    {
        return {m[0] * aPoint.x + m[4] * aPoint.y + m[8] * aPoint.z + m[12],
                m[1] * aPoint.x + m[5] * aPoint.y + m[9] * aPoint.z + m[13],
                m[2] * aPoint.x + m[6] * aPoint.y + m[10] * aPoint.z + m[14]};
    }
    // Directions ignore the translation.
    constexpr Vector3 MultiplyVector(Vector3 aVector) const
    {
        return {m[0] * aVector.x + m[4] * aVector.y + m[8] * aVector.z,
                m[1] * aVector.x + m[5] * aVector.y + m[9] * aVector.z,
                m[2] * aVector.x + m[6] * aVector.y + m[10] * aVector.z};
    }

    constexpr bool operator==(const Matrix4x4&) const = default;
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

constexpr Matrix4x4 operator*(const Matrix4x4& aA, const Matrix4x4& aB)
{
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            r(row, col) = aA(row, 0) * aB(0, col) + aA(row, 1) * aB(1, col) + aA(row, 2) * aB(2, col) +
                          aA(row, 3) * aB(3, col);
    return r;
}
