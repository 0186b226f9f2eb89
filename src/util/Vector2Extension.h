#pragma once
// Component-wise replacements and roundings of 2D vectors.
#include "platform/Vector2.h"

class Vector2Extension {
public:
    static constexpr Vector2 SetX(Vector2 aVector, float aValue) { return {aValue, aVector.y}; }
    static constexpr Vector2 SetY(Vector2 aVector, float aValue) { return {aVector.x, aValue}; }
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    static Vector2 Round(Vector2 aVector);
    // Towards zero through a 32-bit integer (-1.5 gives -1); out-of-range values saturate and NaN gives 0.
    static Vector2 Floor(Vector2 aVector);
};
