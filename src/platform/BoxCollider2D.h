#pragma once
// A rectangle on an object (offset and size in local space) that 2D queries can hit and area queries (spawn
// points) can use. Only enabled colliders on active objects take part in queries.
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

class BoxCollider2D final : public Component {
public:
    Vector2 offset{0.0f, 0.0f};
    Vector2 size{1.0f, 1.0f};

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;

    // The world-space rectangle around the placed (moved, rotated, scaled) box.
    Rect WorldBounds() const;
};
