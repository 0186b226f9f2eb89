#pragma once
// An axis-aligned box in world space, from its centre and half size.
#include "platform/Vector3.h"

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 aCenter, Vector3 aSize) : center(aCenter), extents(aSize * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    static constexpr Bounds MinMax(Vector3 aMin, Vector3 aMax) { return Bounds((aMin + aMax) * 0.5f, aMax - aMin); }
};
