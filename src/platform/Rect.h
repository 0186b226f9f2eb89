#pragma once
// An axis-aligned rectangle from its minimum corner (x, y) and its size; Y is up.
#include "platform/Vector2.h"

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float aX, float aY, float aWidth, float aHeight) : x(aX), y(aY), width(aWidth), height(aHeight) {}
    constexpr Rect(Vector2 aPosition, Vector2 aSize) : x(aPosition.x), y(aPosition.y), width(aSize.x), height(aSize.y) {}

    static constexpr Rect MinMaxRect(float aXMin, float aYMin, float aXMax, float aYMax)
    {
        return {aXMin, aYMin, aXMax - aXMin, aYMax - aYMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Half-open: a point on the max edge belongs to the neighbour, so tiled cells never both claim it.
    // A rect with a negative size contains nothing unless aAllowInverse reads it from its other corner.
    constexpr bool Contains(Vector2 aPoint, bool aAllowInverse = false) const
    {
        const Rect r = aAllowInverse ? Normalized() : *this;
        return aPoint.x >= r.xMin() && aPoint.x < r.xMax() && aPoint.y >= r.yMin() && aPoint.y < r.yMax();
    }
    // Touching edges do not overlap.
    constexpr bool Overlaps(const Rect& aOther, bool aAllowInverse = false) const
    {
        const Rect a = aAllowInverse ? Normalized() : *this;
        const Rect b = aAllowInverse ? aOther.Normalized() : aOther;
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }
    // The same area with a non-negative size.
    constexpr Rect Normalized() const
    {
        return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()), Mathf::Max(xMin(), xMax()),
                          Mathf::Max(yMin(), yMax()));
    }

    constexpr bool operator==(const Rect&) const = default;
};
