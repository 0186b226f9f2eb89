#pragma once
// Places on the reference screen (origin bottom left, the units the input queue takes) worked out from the
// live layout, for a pointer that must land on a part of the screen rather than on one object.
#include <algorithm>

#include "platform/Rect.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace LayoutSpots {

// A UI object's rectangle in reference units; empty for an object on no canvas.
inline Rect RectOf(const SceneObject& aObject)
{
    const RectTransform* rt = aObject.rectTransform();
    const Canvas* canvas = aObject.GetComponentInParent<Canvas>(true);
    const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!rt || !root) return {};
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    float xMin = Screen::REFERENCE_WIDTH, yMin = Screen::REFERENCE_HEIGHT, xMax = 0, yMax = 0;
    for (const Vector3& corner : corners) {
        // A root canvas covers the reference screen: its local units are reference units around its centre.
        const Vector3 local = root->transform().InverseTransformPoint(corner);
        const float x = local.x + Screen::REFERENCE_WIDTH * 0.5f;
        const float y = local.y + Screen::REFERENCE_HEIGHT * 0.5f;
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Open screen above the board: over the board's middle, halfway between the top of the board (or of the
// panel standing on it, when there is one) and the bottom of what hangs from the top of the screen (the
// screen's top edge without it).
inline Vector2 AboveBoard(const SceneObject& aBoard, const SceneObject* aPanel = nullptr,
                          const SceneObject* aCeiling = nullptr)
{
    const Rect board = RectOf(aBoard);
    const float floor = aPanel ? std::max(board.yMax(), RectOf(*aPanel).yMax()) : board.yMax();
    const float ceiling = aCeiling ? RectOf(*aCeiling).yMin() : Screen::REFERENCE_HEIGHT;
    return {board.center().x, (floor + ceiling) * 0.5f};
}

} // namespace LayoutSpots
