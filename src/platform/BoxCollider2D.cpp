/*
 * Registers the box with Physics2D while it is enabled and computes the upright world rectangle
 * around it from its four transformed corners.
 */
#include "platform/BoxCollider2D.h"

#include <algorithm>

#include "platform/MathFields.h"
#include "platform/Physics2D.h"
#include "platform/Transform.h"

void BoxCollider2D::DeclareFields(Fields& aFields) { aFields.Authored("offset", offset).Authored("size", size); }

void BoxCollider2D::OnEnable() { Physics2D::Add(this); }

void BoxCollider2D::OnDisable() { Physics2D::Remove(this); }

Rect BoxCollider2D::WorldBounds() const
{
    const Vector2 half = size * 0.5f;
    float xMin = 0.0f, yMin = 0.0f, xMax = 0.0f, yMax = 0.0f;
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 picks the x side and bit 1 the y side, so corner 2 is the left one at +y.
        const Vector3 local{offset.x + ((corner & 1) ? half.x : -half.x), offset.y + ((corner & 2) ? half.y : -half.y),
                            0.0f};
        const Vector3 p = transform().TransformPoint(local);
        // Seeding from a real corner keeps the world origin out of the result. A 2 by 2 box turned
        // 45 degrees comes out about 2.83 wide.
        if (corner == 0) {
            xMin = xMax = p.x;
            yMin = yMax = p.y;
            continue;
        }
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}
