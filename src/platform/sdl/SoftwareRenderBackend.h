#pragma once
// Draws into a surface in memory with SDL's software renderer: no window, bit-exact from run to run. Golden
// images and screenshots use it.
#include <string>

#include "platform/sdl/SdlRenderBackend.h"

struct SDL_Surface;

class SoftwareRenderBackend final : public SdlRenderBackend {
public:
    SoftwareRenderBackend(int aWidth, int aHeight);
    ~SoftwareRenderBackend() override;

    bool ok() const { return _surface != nullptr; }
    bool ReadPixels(Bitmap& aOut) override;
    bool SavePng(const std::string& aPath) const;

private:
    SoftwareRenderBackend(SDL_Surface* aSurface);
    SDL_Surface* _surface;
};
