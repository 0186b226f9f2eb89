#pragma once
// Moving pixels between SDL surfaces, PNG files and the engine's bitmaps.
#include <string>

#include "platform/render/Bitmap.h"

struct SDL_Surface;

class SdlSurfaces {
public:
    // Any surface, converted to RGBA; false when there is none.
    static bool ToBitmap(SDL_Surface* aSurface, Bitmap& aOut);
    static bool LoadPng(const std::string& aPath, Bitmap& aOut);
    static bool SavePng(const std::string& aPath, const Bitmap& aPixels);
};
