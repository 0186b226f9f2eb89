#pragma once
// Uniform random points inside colliders' world bounds (edges included), on the engine generator.
#include "platform/Bounds.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class BoxCollider;
class BoxCollider2D;

class ColliderExtensions {
public:
    static Vector3 GetRandomPointInBounds(const BoxCollider& aCollider);
    static Vector2 GetRandomPointInBounds(const BoxCollider2D& aCollider);
    static Vector3 GetRandomPointInBounds(const Bounds& aBounds);
    static Vector2 GetRandomPointInBounds(const Rect& aBounds);
};
