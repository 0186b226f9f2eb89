#pragma once
// 2D queries against the enabled box colliders of the scene, filtered by layer mask (bit n = layer n).
#include "platform/Vector2.h"

class BoxCollider2D;
class SceneObject;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    float distance = 0;
    Vector2 point;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int ALL_LAYERS = -1;

    // The nearest collider the segment from aOrigin along aDirection (normalised here) of aDistance meets; a
    // ray that starts inside a box hits it at distance 0.
    static RaycastHit2D Raycast(Vector2 aOrigin, Vector2 aDirection, float aDistance, int aLayerMask = ALL_LAYERS);

    // Called by BoxCollider2D as it is enabled and disabled.
    static void Add(BoxCollider2D* aCollider);
    static void Remove(BoxCollider2D* aCollider);
};
