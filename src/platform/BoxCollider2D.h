#pragma once
// An axis-aligned box that 2D queries can hit, centred on its object plus an offset, in world units scaled by
// the object's scale. Only enabled colliders on active objects take part.
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

class BoxCollider2D final : public Component {
public:
    Vector2 size{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;

    // The box in world space (rotation is ignored).
    Rect WorldBounds() const;
};
