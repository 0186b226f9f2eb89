/*
 * Converts between world, screen and viewport points, and picks the camera that a frame is seen
 * through. Cameras enter a registry in the Context when enabled and leave it when disabled; main
 * searches that list in order. The conversions work on a CameraView, a plain copy of position,
 * size and colour, so they also run with the fallback view when no camera exists. The size of
 * Screen is read on each call, so results follow a resize.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/MathFields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace {
struct CameraRegistry {
    std::vector<Ref<Camera>> cameras;
};
CameraRegistry& GetCameraRegistry() { return Context::Get<CameraRegistry>(); }
} // namespace

void Camera::DeclareFields(Fields& aFields)
{
    aFields.Authored("orthographicSize", orthographicSize).Authored("backgroundColor", backgroundColor);
}

void Camera::OnEnable() { GetCameraRegistry().cameras.emplace_back(this); }

void Camera::OnDisable()
{
    auto& list = GetCameraRegistry().cameras;
    // Also sweeps out references whose camera is gone.
    std::erase_if(list, [this](const Ref<Camera>& r) { return r.GetEvenIfDestroyed() == this || !r; });
}

Camera* Camera::main()
{
    Camera* first = nullptr;
    for (const auto& r : GetCameraRegistry().cameras) {
        Camera* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // A tagged camera wins at once, wherever it stands in the list; the first untagged one is
        // remembered in case no tag turns up.
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

CameraView Camera::view() const
{
    CameraView v;
    v.position = transform().position();
    v.orthographicSize = orthographicSize;
    v.backgroundColor = backgroundColor;
    return v;
}

CameraView Camera::MainView()
{
    const Camera* c = main();
    return c ? c->view() : CameraView{};
}

// Cast before dividing, since an integer division would give 0 for 1080 by 1920 where the answer
// is 0.5625.
float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::WorldToScreen(const CameraView& aView, Vector3 aWorld)
{
    const float h = static_cast<float>(Screen::height());
    const float w = static_cast<float>(Screen::width());
    // The height alone sets the scale for both axes, so a wider screen shows more world and does
    // not stretch it. On 540 by 960 with size 960 the scale is 0.5: x = 100 seen from a camera at
    // x = 0 lands at 100 * 0.5 + 270 = 320. The orthographic size must not be zero.
    const float pixelsPerUnit = h / (2.0f * aView.orthographicSize);
    return {(aWorld.x - aView.position.x) * pixelsPerUnit + w * 0.5f,
            (aWorld.y - aView.position.y) * pixelsPerUnit + h * 0.5f, aWorld.z - aView.position.z};
}

// The exact inverse of WorldToScreen, and both must change together. The z of a screen point is
// the distance in front of the camera's position, so a world z of 0 seen from -10 is 10, and
// adding it back restores 0.
Vector3 Camera::ScreenToWorld(const CameraView& aView, Vector3 aScreen)
{
    const float h = static_cast<float>(Screen::height());
    const float w = static_cast<float>(Screen::width());
    const float unitsPerPixel = (2.0f * aView.orthographicSize) / h;
    return {aView.position.x + (aScreen.x - w * 0.5f) * unitsPerPixel,
            aView.position.y + (aScreen.y - h * 0.5f) * unitsPerPixel, aView.position.z + aScreen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 aWorld) const { return WorldToScreen(view(), aWorld); }
Vector3 Camera::ScreenToWorldPoint(Vector3 aScreen) const { return ScreenToWorld(view(), aScreen); }

// Depends on the screen size only, not on this camera; z passes through.
Vector3 Camera::ScreenToViewportPoint(Vector3 aScreen) const
{
    return {aScreen.x / static_cast<float>(Screen::width()), aScreen.y / static_cast<float>(Screen::height()), aScreen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 aViewport) const
{
    return {aViewport.x * static_cast<float>(Screen::width()), aViewport.y * static_cast<float>(Screen::height()),
            aViewport.z};
}

// Goes by way of screen pixels, so the centre of the view comes out at (0.5, 0.5).
Vector3 Camera::WorldToViewportPoint(Vector3 aWorld) const { return ScreenToViewportPoint(WorldToScreenPoint(aWorld)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 aViewport) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(aViewport));
}
