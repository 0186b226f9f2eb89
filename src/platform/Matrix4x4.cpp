/*
 * Builds a transform matrix from position, rotation and scale, applies a matrix to a point with
 * the perspective divide, and inverts a general 4x4 matrix. Translation sits in the last column.
 * TRS leaves the bottom row at 0, 0, 0, 1, so MultiplyPoint divides its results by 1.
 */
#include "platform/Matrix4x4.h"

#include <cmath>

Matrix4x4 Matrix4x4::TRS(Vector3 aPosition, Quaternion aRotation, Vector3 aScale)
{
    // The formulas below hold for a unit quaternion; another length would distort the axes.
    const Quaternion q = aRotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each of the first three columns is a rotated axis times its scale. A quarter turn about z
    // has zz = wz = 0.5, so with scale.x = 2 the first column is (0, 2, 0).
    r(0, 0) = (1.0f - 2.0f * (yy + zz)) * aScale.x;
    r(1, 0) = 2.0f * (xy + wz) * aScale.x;
    r(2, 0) = 2.0f * (xz - wy) * aScale.x;
    r(0, 1) = 2.0f * (xy - wz) * aScale.y;
    r(1, 1) = (1.0f - 2.0f * (xx + zz)) * aScale.y;
    r(2, 1) = 2.0f * (yz + wx) * aScale.y;
    r(0, 2) = 2.0f * (xz + wy) * aScale.z;
    r(1, 2) = 2.0f * (yz - wx) * aScale.z;
    r(2, 2) = (1.0f - 2.0f * (xx + yy)) * aScale.z;
    r(0, 3) = aPosition.x;
    r(1, 3) = aPosition.y;
    r(2, 3) = aPosition.z;
    r(3, 3) = 1.0f;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 aPoint) const
{
    const Vector3 p = MultiplyPoint3x4(aPoint);
    const float w = m[3] * aPoint.x + m[7] * aPoint.y + m[11] * aPoint.z + m[15];
    // With w = 0 the point comes back undivided; with w = 2, (4, 6, 8) becomes (2, 3, 4).
    if (w == 0.0f) return p;
    return p / w;
}

Matrix4x4 Matrix4x4::inverse() const
{
    // Cofactor expansion over 2x2 sub-determinants of the top and bottom row pairs.
    const float a = (*this)(0, 0), b = (*this)(0, 1), c = (*this)(0, 2), d = (*this)(0, 3);
    const float e = (*this)(1, 0), f = (*this)(1, 1), g = (*this)(1, 2), h = (*this)(1, 3);
    const float i = (*this)(2, 0), j = (*this)(2, 1), k = (*this)(2, 2), l = (*this)(2, 3);
    const float mm = (*this)(3, 0), n = (*this)(3, 1), o = (*this)(3, 2), p = (*this)(3, 3);

    // The s terms take column pairs from the top two rows, the c terms from the bottom two. The
    // determinant multiplies each s by the c of the other two columns, such as s0 (columns 0, 1)
    // by c5 (columns 2, 3).
    const float s0 = a * f - b * e, s1 = a * g - c * e, s2 = a * h - d * e;
    const float s3 = b * g - c * f, s4 = b * h - d * f, s5 = c * h - d * g;
    const float c5 = k * p - l * o, c4 = j * p - l * n, c3 = j * o - k * n;
    const float c2 = i * p - l * mm, c1 = i * o - k * mm, c0 = i * n - j * mm;

    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The test is for exactly zero, so a nearly singular matrix is still inverted and gives large
    // entries. An overflowed or NaN determinant also gives zero.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    const float inv = 1.0f / det;

    Matrix4x4 r;
    // For a pure scale of (2, 3, 4), s0 = 6, c5 = 4 and the determinant is 24, so this entry is 3
    // * 4 / 24 = 0.5.
    r(0, 0) = (f * c5 - g * c4 + h * c3) * inv;
    r(0, 1) = (-b * c5 + c * c4 - d * c3) * inv;
    r(0, 2) = (n * s5 - o * s4 + p * s3) * inv;
    r(0, 3) = (-j * s5 + k * s4 - l * s3) * inv;
    r(1, 0) = (-e * c5 + g * c2 - h * c1) * inv;
    r(1, 1) = (a * c5 - c * c2 + d * c1) * inv;
    r(1, 2) = (-mm * s5 + o * s2 - p * s1) * inv;
    r(1, 3) = (i * s5 - k * s2 + l * s1) * inv;
    r(2, 0) = (e * c4 - f * c2 + h * c0) * inv;
    r(2, 1) = (-a * c4 + b * c2 - d * c0) * inv;
    r(2, 2) = (mm * s4 - n * s2 + p * s0) * inv;
    r(2, 3) = (-i * s4 + j * s2 - l * s0) * inv;
    r(3, 0) = (-e * c3 + f * c1 - g * c0) * inv;
    r(3, 1) = (a * c3 - b * c1 + c * c0) * inv;
    r(3, 2) = (-mm * s3 + n * s1 - o * s0) * inv;
    r(3, 3) = (i * s3 - j * s1 + k * s0) * inv;
    return r;
}
