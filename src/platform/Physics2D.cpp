/*
 * Answers raycasts by testing one segment against the registered boxes in turn, with no spatial
 * index, so cost grows with their number. Add and Remove edit a list held in Context, and Raycast
 * walks that list, reading bounds, layer and enabled state afresh on every call. The list holds
 * plain pointers it does not own, so a collider must be removed before it is freed.
 */
#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/Context.h"
#include "platform/SceneObject.h"

namespace {
struct ColliderList {
    std::vector<BoxCollider2D*> colliders;
};

// Slab test; false when the segment [0, aMax] misses the box.
bool SegmentHitsBox(Vector2 aOrigin, Vector2 aDirection, float aMax, const Rect& aBox, float& aEnter)
{
    float tMin = 0.0f, tMax = aMax;
    const float origin[2] = {aOrigin.x, aOrigin.y};
    const float dir[2] = {aDirection.x, aDirection.y};
    const float lo[2] = {aBox.x, aBox.y};
    const float hi[2] = {aBox.x + aBox.width, aBox.y + aBox.height};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this axis there is nothing to divide by, so the origin itself must lie
        // between the two sides, edges included.
        if (std::fabs(dir[axis]) < 1e-8f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        // Entry and exit distances for this axis. Box side 10 to 20, origin 30, direction -1 gives
        // 20 and 10, swapped to 10 and 20.
        float t0 = (lo[axis] - origin[axis]) / dir[axis];
        float t1 = (hi[axis] - origin[axis]) / dir[axis];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    aEnter = tMin;
    return true;
}
} // namespace

void Physics2D::Add(BoxCollider2D* aCollider) { Context::Get<ColliderList>().colliders.push_back(aCollider); }

void Physics2D::Remove(BoxCollider2D* aCollider)
{
    auto& list = Context::Get<ColliderList>().colliders;
    // Drops every copy of the pointer, and does nothing if it is not listed.
    list.erase(std::remove(list.begin(), list.end(), aCollider), list.end());
}

RaycastHit2D Physics2D::Raycast(Vector2 aOrigin, Vector2 aDirection, float aDistance, int aLayerMask)
{
    RaycastHit2D best;
    const float length = std::sqrt(aDirection.x * aDirection.x + aDirection.y * aDirection.y);
    if (length <= 0.0f || aDistance < 0.0f) return best;
    const Vector2 dir{aDirection.x / length, aDirection.y / length};
    float nearest = std::numeric_limits<float>::max();
    for (BoxCollider2D* c : Context::Get<ColliderList>().colliders) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        const int layer = c->gameObject().layer;
        // The range check comes first because shifting by a layer outside 0 to 31 is undefined.
        if (layer < 0 || layer > 31 || (static_cast<unsigned>(aLayerMask) & (1u << layer)) == 0) continue;
        float enter = 0;
        // On equal distances the collider added first is kept.
        if (!SegmentHitsBox(aOrigin, dir, aDistance, c->WorldBounds(), enter) || enter >= nearest) continue;
        nearest = enter;
        best.collider = c;
        best.distance = enter;
        best.point = Vector2{aOrigin.x + dir.x * enter, aOrigin.y + dir.y * enter};
    }
    return best;
}
