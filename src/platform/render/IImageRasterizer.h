#pragma once
// Turns an SVG document into pixels of an exact size (the SDL front end implements it).
#include <string_view>

#include "platform/render/Bitmap.h"

class IImageRasterizer {
public:
    virtual ~IImageRasterizer() = default;
    // Fills aOut with aWidth x aHeight pixels; false when the document cannot be read.
    virtual bool RasterizeSvg(std::string_view aSvg, int aWidth, int aHeight, Bitmap& aOut) = 0;
    // True when RasterizeSvg may run on several threads at once, so a frame that lacks many sprites can make
    // them side by side.
    virtual bool threadSafe() const { return false; }
};
