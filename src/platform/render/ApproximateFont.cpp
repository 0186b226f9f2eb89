/*
 * Estimates text size from the number of code points and the pixel size, with no font file; Render
 * gives a blank bitmap of that size.
 */
#include "platform/render/IFontRasterizer.h"

#include <cmath>

namespace {
int CodePoints(std::string_view aUtf8)
{
    int n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped: "é" is two bytes but counts
    // once.
    for (const char c : aUtf8)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++n;
    return n;
}
} // namespace

FontMetrics ApproximateFont::Metrics(int aPixelSize, bool /*aBold*/)
{
    const float s = static_cast<float>(aPixelSize);
    return {std::round(s * 0.93f), std::round(s * 0.24f), std::round(s * 1.17f)};
}

float ApproximateFont::MeasureWidth(std::string_view aUtf8, int aPixelSize, bool aBold)
{
    // Ten code points at 20 pixels measure 112, or 124 in bold.
    return std::round(static_cast<float>(CodePoints(aUtf8)) * static_cast<float>(aPixelSize) * (aBold ? 0.62f : 0.56f));
}

bool ApproximateFont::Render(std::string_view aUtf8, int aPixelSize, bool aBold, Bitmap& aOut)
{
    const int w = static_cast<int>(MeasureWidth(aUtf8, aPixelSize, aBold));
    const int h = static_cast<int>(Metrics(aPixelSize, aBold).lineHeight);
    // Empty text has no width; aOut is then left as it was.
    if (w <= 0 || h <= 0) return false;
    aOut.Resize(w, h);
    return true;
}
