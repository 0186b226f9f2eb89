#include "platform/BoxCollider2D.h"

#include <cmath>

#include "platform/MathFields.h"
#include "platform/Physics2D.h"
#include "platform/Transform.h"

void BoxCollider2D::DeclareFields(Fields& aFields) { aFields.Authored("size", size).Authored("offset", offset); }

void BoxCollider2D::OnEnable() { Physics2D::Add(this); }

void BoxCollider2D::OnDisable() { Physics2D::Remove(this); }

Rect BoxCollider2D::WorldBounds() const
{
    const Vector3 p = transform().position();
    const Vector3 s = transform().lossyScale();
    const float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    const float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
    return Rect(cx - w * 0.5f, cy - h * 0.5f, w, h);
}
