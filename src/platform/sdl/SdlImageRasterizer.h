#pragma once
// Rasterises SVG sprites with SDL_image (nanosvg), stretched to exactly the asked size.
#include "platform/render/IImageRasterizer.h"

class SdlImageRasterizer final : public IImageRasterizer {
public:
    bool RasterizeSvg(std::string_view aSvg, int aWidth, int aHeight, Bitmap& aOut) override;
};
