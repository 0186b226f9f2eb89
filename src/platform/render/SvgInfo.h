#pragma once
// What the engine reads from an SVG sprite itself: its size from width/height (or the viewBox) and an optional
// nine-slice border from data-border="left bottom right top" on the root element, in the same units.
#include <string>
#include <string_view>

#include "platform/Vector2.h"

struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct SvgInfo {
    bool valid = false;
    Vector2 size{0.0f, 0.0f};
    SpriteBorder border;

    static SvgInfo Parse(std::string_view aSvg);
    // The document with its root sized aWidth x aHeight pixels and stretched to fill them exactly.
    static std::string WithPixelSize(std::string_view aSvg, int aWidth, int aHeight);
    // The document cut to rows aTop..aBottom of the picture it makes aHeight pixels tall: rasterised at
    // (aBottom - aTop) rows it gives those rows, so a large sprite can be made in bands side by side.
    static std::string RowBand(std::string_view aSvg, int aHeight, int aTop, int aBottom);
};
