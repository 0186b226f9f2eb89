#pragma once
// Rasterises SVG sprites with SDL_image (nanosvg), stretched to exactly the asked size. Each call parses and
// rasterises on its own, so calls may run side by side.
#include "platform/render/IImageRasterizer.h"

class SdlImageRasterizer final : public IImageRasterizer {
public:
    bool RasterizeSvg(std::string_view aSvg, int aWidth, int aHeight, Bitmap& aOut) override;
    bool threadSafe() const override { return true; }
};
