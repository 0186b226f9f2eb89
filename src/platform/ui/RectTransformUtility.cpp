/*
 * Maps points between screen, world and rectangle space through one camera view. The pointer
 * conversions build on each other: the hit on the rectangle's plane, then that hit in local space,
 * then the containment test, and a failed plane hit makes the later ones return false.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace {
CameraView ViewOf(const Camera* aCamera) { return aCamera ? aCamera->view() : Camera::MainView(); }
} // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* aCamera, Vector3 aWorld)
{
    const Vector3 s = Camera::WorldToScreen(ViewOf(aCamera), aWorld);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& aRect, Vector2 aScreen,
                                                              const Camera* aCamera, Vector3& aWorld)
{
    // An orthographic view looks along +z: intersect that ray with the rectangle's plane.
    const Vector3 origin = Camera::ScreenToWorld(ViewOf(aCamera), {aScreen.x, aScreen.y, 0.0f});
    const Vector3 normal = aRect.rotation() * Vector3::forward;
    const float facing = normal.z;
    // An edge-on plane would mean dividing by almost zero; aWorld is left unwritten then.
    if (std::fabs(facing) < 1e-6f) return false;
    // Solves origin + t * (0, 0, 1) for the plane. An unrotated rectangle at z = 5 seen from z = 0
    // gives t = 5. A negative t is accepted, so a plane behind the origin is hit too.
    const float t = Vector3::Dot(aRect.position() - origin, normal) / facing;
    aWorld = origin + Vector3(0.0f, 0.0f, t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& aRect, Vector2 aScreen,
                                                              const Camera* aCamera, Vector2& aLocal)
{
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(aRect, aScreen, aCamera, world)) return false;
    const Vector3 local = aRect.InverseTransformPoint(world);
    aLocal = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& aRect, Vector2 aScreen,
                                                        const Camera* aCamera)
{
    Vector2 local;
    // The test is made in local space, so rotation and scale are already undone and rect() can be
    // used directly.
    return ScreenPointToLocalPointInRectangle(aRect, aScreen, aCamera, local) && aRect.rect().Contains(local);
}
