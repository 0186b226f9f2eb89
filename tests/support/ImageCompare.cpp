/*
 * Compares a rendered frame with a stored PNG and turns the outcome into a message, where an empty
 * string means a pass. CheckGolden either rewrites the golden image or loads it, lets
 * CompareImages count the differing pixels, and saves the frame for inspection when the check
 * fails.
 */
#include "support/ImageCompare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/sdl/SdlSurfaces.h"
#include "platform/Text.h"

ImageDiff CompareImages(const Bitmap& aActual, const Bitmap& aExpected, int aTolerance)
{
    ImageDiff d;
    d.sameSize = aActual.width == aExpected.width && aActual.height == aExpected.height;
    // The other counts stay zero here, so a caller must look at sameSize before trusting them.
    if (!d.sameSize) return d;
    for (int y = 0; y < aActual.height; ++y)
        for (int x = 0; x < aActual.width; ++x) {
            const std::uint8_t* a = aActual.At(x, y);
            const std::uint8_t* b = aExpected.At(x, y);
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])));
            d.maxChannelDifference = std::max(d.maxChannelDifference, worst);
            // A pixel counts once, by its worst channel, alpha included. With a tolerance of 3,
            // channel differences of 1, 4, 0 and 5 add one pixel, while a difference of exactly 3
            // still passes.
            if (worst > aTolerance) ++d.pixelsOverTolerance;
        }
    return d;
}

std::string CheckGolden(const Bitmap& aActual, const std::string& aName, int aTolerance, long aMaxBadPixels)
{
    const std::string golden = FB_SOURCE_DIR "/tests/data/golden/" + aName + ".png";
    const char* update = std::getenv("FB_UPDATE_GOLDEN");
    // Only the exact value "1" switches to writing. It returns before any comparison, so such a
    // run can fail only when the PNG can't be written.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        return SdlSurfaces::SavePng(golden, aActual) ? std::string() : "cannot write " + golden;
    }
    const std::string actualDir = FB_BINARY_DIR "/golden-actual";
    std::filesystem::create_directories(actualDir);
    const std::string actualPath = actualDir + "/" + aName + ".png";
    Bitmap expected;
    if (!SdlSurfaces::LoadPng(golden, expected)) {
        SdlSurfaces::SavePng(actualPath, aActual);
        return "no golden image " + golden + " (run with FB_UPDATE_GOLDEN=1 to make it; this frame: " + actualPath + ")";
    }
    const ImageDiff d = CompareImages(aActual, expected, aTolerance);
    if (!d.sameSize) {
        SdlSurfaces::SavePng(actualPath, aActual);
        return Format("size {0}x{1} differs from the golden {2}x{3}; frame: {4}", aActual.width, aActual.height,
                      expected.width, expected.height, actualPath);
    }
    if (d.pixelsOverTolerance > aMaxBadPixels) {
        SdlSurfaces::SavePng(actualPath, aActual);
        return Format("{0} pixels differ by more than {1} (worst {2}); frame: {3}", d.pixelsOverTolerance, aTolerance,
                      d.maxChannelDifference, actualPath);
    }
    return {};
}
