#pragma once
// A box volume on an object (centre and size in local space), for area queries such as spawn points.
#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

class BoxCollider final : public Component {
public:
    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 size{1.0f, 1.0f, 1.0f};

    void DeclareFields(Fields& aFields) override;
    // The world-space box around the placed (moved, rotated, scaled) volume.
    Bounds bounds() const;
};
