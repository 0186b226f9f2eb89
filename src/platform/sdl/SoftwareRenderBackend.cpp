/*
 * Renders into a 32-bit RGBA surface in memory and hands the result out as a Bitmap or a PNG file.
 * The surface is made first, a renderer is built on it for the base class to draw with, and
 * teardown runs the other way round.
 */
#include "platform/sdl/SoftwareRenderBackend.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/SdlLibraries.h"

namespace {
SDL_Surface* MakeSurface(int aWidth, int aHeight)
{
    // A size below 1 becomes 1: asking for 0 x 480 gives 1 x 480.
    return SDL_CreateRGBSurfaceWithFormat(0, aWidth > 0 ? aWidth : 1, aHeight > 0 ? aHeight : 1, 32,
                                          SDL_PIXELFORMAT_RGBA32);
}
} // namespace

SoftwareRenderBackend::SoftwareRenderBackend(int aWidth, int aHeight) : SoftwareRenderBackend(MakeSurface(aWidth, aHeight))
{
}

// The base is built before _surface, so both read the parameter; a null surface leaves a null
// renderer and ok() false.
SoftwareRenderBackend::SoftwareRenderBackend(SDL_Surface* aSurface)
    : SdlRenderBackend(aSurface ? SDL_CreateSoftwareRenderer(aSurface) : nullptr), _surface(aSurface)
{
}

SoftwareRenderBackend::~SoftwareRenderBackend()
{
    SDL_Renderer* r = renderer();
    // Textures belong to the renderer: the base class frees them first, so the renderer goes last, by hand.
    DestroyAllTexturesNow();
    if (r) SDL_DestroyRenderer(r);
    if (_surface) SDL_FreeSurface(_surface);
}

bool SoftwareRenderBackend::ReadPixels(Bitmap& aOut)
{
    if (!_surface) return false;
    aOut.Resize(_surface->w, _surface->h);
    SDL_LockSurface(_surface);
    // Copied row by row because the pitch may be larger than w * 4 bytes.
    for (int y = 0; y < _surface->h; ++y)
        std::memcpy(aOut.At(0, y), static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch,
                    static_cast<std::size_t>(_surface->w) * 4u);
    SDL_UnlockSurface(_surface);
    return true;
}

bool SoftwareRenderBackend::SavePng(const std::string& aPath) const
{
    const SdlImageApi* image = SdlLibraries::Image();
    return _surface && image && image->SavePNG(_surface, aPath.c_str()) == 0;
}
