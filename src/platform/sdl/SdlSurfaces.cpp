/*
 * Converts surfaces to tightly packed RGBA bitmaps and reads and writes PNG files through the
 * SDL_image table. When that library cannot be loaded, both file methods return false.
 */
#include "platform/sdl/SdlSurfaces.h"

#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>

#include <cstring>

bool SdlSurfaces::ToBitmap(SDL_Surface* aSurface, Bitmap& aOut)
{
    if (!aSurface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(aSurface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    aOut.Resize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row, because a surface's pitch can be larger than width * 4 while the bitmap's
    // rows have no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(aOut.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4u);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool SdlSurfaces::LoadPng(const std::string& aPath, Bitmap& aOut)
{
    const SdlImageApi* image = SdlLibraries::Image();
    if (!image) return false;
    SDL_Surface* s = image->Load(aPath.c_str());
    // A failed load gives null, which ToBitmap() turns into false. The surface from Load() is
    // still ours to free, as ToBitmap() frees only its converted copy.
    const bool ok = ToBitmap(s, aOut);
    if (s) SDL_FreeSurface(s);
    return ok;
}

bool SdlSurfaces::SavePng(const std::string& aPath, const Bitmap& aPixels)
{
    const SdlImageApi* image = SdlLibraries::Image();
    if (aPixels.empty() || !image) return false;
    // The surface borrows the bitmap's memory, so nothing is copied and freeing it leaves aPixels
    // intact.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(aPixels.rgba.data()), aPixels.width,
                                                        aPixels.height, 32, aPixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = image->SavePNG(s, aPath.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}
