#include "platform/sdl/SdlImageRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/render/SvgInfo.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlSurfaces.h"

bool SdlImageRasterizer::RasterizeSvg(std::string_view aSvg, int aWidth, int aHeight, Bitmap& aOut)
{
    // Not a document nanosvg could size: refuse here rather than leave SDL an error to carry.
    if (aWidth <= 0 || aHeight <= 0 || !SvgInfo::Parse(aSvg).valid) return false;
    const SdlImageApi* image = SdlLibraries::Image();
    if (!image) return false;
    // nanosvg keeps the aspect unless the document itself asks to stretch.
    const std::string sized = SvgInfo::WithPixelSize(aSvg, aWidth, aHeight);
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    if (!rw) return false;
    SDL_Surface* s = image->LoadSizedSVG_RW(rw, aWidth, aHeight);
    SDL_RWclose(rw);
    Bitmap raw;
    const bool ok = SdlSurfaces::ToBitmap(s, raw);
    if (s) SDL_FreeSurface(s);
    if (!ok) return false;
    if (raw.width == aWidth && raw.height == aHeight) {
        aOut = std::move(raw);
        return true;
    }
    aOut.Resize(aWidth, aHeight);
    const int w = std::min(aWidth, raw.width);
    for (int y = 0; y < std::min(aHeight, raw.height); ++y)
        std::memcpy(aOut.At(0, y), raw.At(0, y), static_cast<std::size_t>(w) * 4u);
    return true;
}
