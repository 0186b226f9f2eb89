/*
 * Keeps a root screen-space canvas matched to the screen and camera, and answers where a canvas
 * sits among its parents. Enabling registers the canvas with UILayout, has layout and pointer
 * input installed in its scene, and places it at once. PlaceOnScreen derives size and scale from
 * the screen, the scaler and the main camera, and remembers them so that a repeated call with
 * nothing changed returns early.
 */
#include "platform/ui/Canvas.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

void Canvas::DeclareFields(Fields& aFields)
{
    aFields.Authored("sortingOrder", sortingOrder)
        .Authored("overrideSorting", overrideSorting)
        .Authored("renderMode", renderMode)
        .Authored("planeDistance", planeDistance);
}

void Canvas::OnEnable()
{
    UILayout::RegisterCanvas(*this);
    if (Scene* s = gameObject().scene()) {
        UILayout::EnsureInstalled(*s);
        PointerInput::EnsureInstalled(*s);
    }
    // Children anchored to the screen need the canvas's size from the start, not from the first layout pass.
    PlaceOnScreen();
}

void Canvas::OnDisable() { UILayout::UnregisterCanvas(*this); }

RectTransform* Canvas::rectTransform() const { return gameObject().rectTransform(); }

Canvas* Canvas::parentCanvas() const
{
    // Starts at the parent object, so a canvas never finds itself.
    for (SceneObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* Canvas::rootCanvas() const
{
    Canvas* root = const_cast<Canvas*>(this);
    while (Canvas* p = root->parentCanvas()) root = p;
    return root;
}

float Canvas::scaleFactor() const { return rootCanvas()->RootScaleFactor(); }

float Canvas::RootScaleFactor() const
{
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return 1.0f;
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())})
                  : 1.0f;
}

void Canvas::PlaceOnScreen()
{
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float factor = RootScaleFactor();
    const Vector2 size(static_cast<float>(Screen::width()) / factor, static_cast<float>(Screen::height()) / factor);
    const CameraView view = Camera::MainView();
    // An orthographic size is half the view's height: at 5 the view is 10 units tall, so a canvas
    // 1920 units high gets a scale of 10 / 1920, about 0.0052. A zero height falls back to 1
    // instead of dividing by zero.
    const float scale = size.y > 0 ? 2.0f * view.orthographicSize / size.y : 1.0f;
    // The stored key starts with a width of -1, which no screen gives, so the first call does
    // place the canvas.
    const Placement key{size.x, size.y, factor, view.orthographicSize, planeDistance,
                        view.position.x, view.position.y, view.position.z};
    // Placed from the same screen and camera, and nobody moved it since: nothing to do. (One under a parent
    // object is placed again each time: its parent may have moved.)
    if (key == _placed && !rt->parent() && rt->pivot() == Vector2(0.5f, 0.5f) && rt->sizeDelta() == size &&
        rt->localRotation() == Quaternion::identity && rt->localScale() == Vector3(scale, scale, scale) &&
        rt->localPosition() == Vector3(_placedLocal[0], _placedLocal[1], _placedLocal[2]))
        return;
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetLocalRotation(Quaternion::identity);
    rt->SetLocalScale(Vector3(scale, scale, scale));
    rt->SetPosition({view.position.x, view.position.y, view.position.z + planeDistance});
    rt->Sync();
    _placed = key;
    // Read back rather than computed: SetPosition is given a world position, while the check above
    // compares local ones.
    _placedLocal[0] = rt->localPosition().x;
    _placedLocal[1] = rt->localPosition().y;
    _placedLocal[2] = rt->localPosition().z;
}

void Canvas::ForceUpdateCanvases()
{
    if (Scene* s = Scene::Active()) UILayout::Run(*s);
}
