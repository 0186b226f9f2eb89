/*
 * Finds the world box of a local volume by transforming its eight corners and taking their
 * smallest and largest coordinates.
 */
#include "platform/BoxCollider.h"

#include <algorithm>

#include "platform/MathFields.h"
#include "platform/Transform.h"

void BoxCollider::DeclareFields(Fields& aFields) { aFields.Authored("center", center).Authored("size", size); }

Bounds BoxCollider::bounds() const
{
    const Vector3 half = size * 0.5f;
    Vector3 lo{0.0f, 0.0f, 0.0f};
    Vector3 hi{0.0f, 0.0f, 0.0f};
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the index pick the side on x, y and z: corner 5 is +x, -y, +z.
        const Vector3 local{center.x + ((corner & 1) ? half.x : -half.x), center.y + ((corner & 2) ? half.y : -half.y),
                            center.z + ((corner & 4) ? half.z : -half.z)};
        const Vector3 p = transform().TransformPoint(local);
        // The first corner seeds both ends; growing from the zero start values would stretch the
        // box to the world origin.
        if (corner == 0) {
            lo = hi = p;
            continue;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds::MinMax(lo, hi);
}
