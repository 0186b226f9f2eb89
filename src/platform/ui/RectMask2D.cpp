/*
 * Turns the object's local rectangle into a whole-pixel box and tests points against that same
 * box, so hits follow the rounded edges.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"

PixelRect RectMask2D::PixelRectFor(const Affine2& aToPixel) const
{
    const auto* rt = gameObject().rectTransform();
    if (!rt) return {};
    const Rect r = rt->rect();
    const Vector2 p[4] = {aToPixel.Apply({r.xMin(), r.yMin()}), aToPixel.Apply({r.xMin(), r.yMax()}),
                          aToPixel.Apply({r.xMax(), r.yMax()}), aToPixel.Apply({r.xMax(), r.yMin()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // Edges are rounded first and the size taken from them: 10.4 to 20.6 gives 10 to 21, width 11,
    // where rounding the width 10.2 by itself would give 10.
    const int ix = static_cast<int>(std::lround(x0)), iy = static_cast<int>(std::lround(y0));
    return {ix, iy, static_cast<int>(std::lround(x1)) - ix, static_cast<int>(std::lround(y1)) - iy};
}

bool RectMask2D::Contains(const Affine2& aToPixel, Vector2 aPixel) const
{
    const PixelRect r = PixelRectFor(aToPixel);
    // Far edges are excluded: a box at 10 with width 11 holds 20.9 but not 21.
    return aPixel.x >= static_cast<float>(r.x) && aPixel.x < static_cast<float>(r.x + r.width) &&
           aPixel.y >= static_cast<float>(r.y) && aPixel.y < static_cast<float>(r.y + r.height);
}
