#pragma once
// Pixel comparison for rendered frames and the golden-image check: a frame must match the PNG under
// tests/data/golden within a per-channel tolerance. FB_UPDATE_GOLDEN=1 writes the frame as the new golden.
// A failing frame is written next to the build (golden-actual/) for a look.
#include <string>

#include "platform/render/Bitmap.h"

struct ImageDiff {
    bool sameSize = false;
    int maxChannelDifference = 0;
    long pixelsOverTolerance = 0;
};

ImageDiff CompareImages(const Bitmap& aActual, const Bitmap& aExpected, int aTolerance);

// Empty when the frame matches (or the golden was just written); otherwise what went wrong.
std::string CheckGolden(const Bitmap& aActual, const std::string& aName, int aTolerance = 3, long aMaxBadPixels = 0);
