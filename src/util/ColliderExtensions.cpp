/*
 * Gives uniform random points in boxes: the collider overloads fetch the collider's world bounds
 * and pass them to the Bounds or Rect overload, which makes one draw per axis.
 */
#include "util/ColliderExtensions.h"

#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/Random.h"

Vector3 ColliderExtensions::GetRandomPointInBounds(const BoxCollider& aCollider)
{
    return GetRandomPointInBounds(aCollider.bounds());
}

Vector2 ColliderExtensions::GetRandomPointInBounds(const BoxCollider2D& aCollider)
{
    return GetRandomPointInBounds(aCollider.WorldBounds());
}

Vector3 ColliderExtensions::GetRandomPointInBounds(const Bounds& aBounds)
{
    const Vector3 lo = aBounds.min();
    const Vector3 hi = aBounds.max();
    // Drawn in x, y, z order so a seeded run gives the same points.
    const float x = Random::Range(lo.x, hi.x);
    const float y = Random::Range(lo.y, hi.y);
    const float z = Random::Range(lo.z, hi.z);
    return {x, y, z};
}

Vector2 ColliderExtensions::GetRandomPointInBounds(const Rect& aBounds)
{
    // One draw for x, then one for y; swapping them would change the points a seeded run gives.
    const float x = Random::Range(aBounds.xMin(), aBounds.xMax());
    const float y = Random::Range(aBounds.yMin(), aBounds.yMax());
    return {x, y};
}
