#pragma once
// Conversions between screen points (Screen pixels, origin bottom left), world space and a rectangle's local
// space, through a camera (null: the main camera, or the fallback view).
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* aCamera, Vector3 aWorld);
    // The point on the rectangle's plane under the screen point; false when the plane is edge-on.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& aRect, Vector2 aScreen, const Camera* aCamera,
                                                   Vector3& aWorld);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& aRect, Vector2 aScreen, const Camera* aCamera,
                                                   Vector2& aLocal);
    static bool RectangleContainsScreenPoint(const RectTransform& aRect, Vector2 aScreen, const Camera* aCamera);
};
