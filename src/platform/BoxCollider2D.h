#pragma once
// A rectangle on an object (offset and size in local space), for area queries such as spawn points.
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

class BoxCollider2D final : public Component {
public:
    Vector2 offset{0.0f, 0.0f};
    Vector2 size{1.0f, 1.0f};

    void DeclareFields(Fields& aFields) override;
    // The world-space rectangle around the placed (moved, rotated, scaled) area.
    Rect bounds() const;
};
