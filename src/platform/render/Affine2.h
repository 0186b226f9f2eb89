#pragma once
// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty): local UI space to target pixels.
#include "platform/Mathf.h"
#include "platform/Matrix4x4.h"
#include "platform/Vector2.h"

struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vector2 Apply(Vector2 aP) const { return {a * aP.x + c * aP.y + tx, b * aP.x + d * aP.y + ty}; }
    Vector2 ApplyVector(Vector2 aV) const { return {a * aV.x + c * aV.y, b * aV.x + d * aV.y}; }
    // Pixels per local unit along each local axis.
    float scaleX() const { return Mathf::Sqrt(a * a + b * b); }
    float scaleY() const { return Mathf::Sqrt(c * c + d * d); }
    // No rotation or shear: a local rectangle stays an upright rectangle.
    bool IsAxisAligned() const { return Mathf::Abs(b) < 1e-4f && Mathf::Abs(c) < 1e-4f; }

    // aOuter after aInner.
    static Affine2 Compose(const Affine2& aOuter, const Affine2& aInner)
    {
        return {aOuter.a * aInner.a + aOuter.c * aInner.b,   aOuter.b * aInner.a + aOuter.d * aInner.b,
                aOuter.a * aInner.c + aOuter.c * aInner.d,   aOuter.b * aInner.c + aOuter.d * aInner.d,
                aOuter.a * aInner.tx + aOuter.c * aInner.ty + aOuter.tx,
                aOuter.b * aInner.tx + aOuter.d * aInner.ty + aOuter.ty};
    }
    // The x-y part of a 3D transform (an orthographic view along z drops z).
    static Affine2 FromMatrix(const Matrix4x4& aM)
    {
        return {aM(0, 0), aM(1, 0), aM(0, 1), aM(1, 1), aM(0, 3), aM(1, 3)};
    }
};
