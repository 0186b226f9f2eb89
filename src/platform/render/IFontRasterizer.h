#pragma once
// Measures and renders runs of UTF-8 text at a pixel size. Runs are rendered white, so one texture serves
// every colour. Without a real font (the null front end) ApproximateFont stands in with fixed proportions.
#include <string_view>

#include "platform/render/Bitmap.h"

struct FontMetrics {
    float ascent = 0.0f;      // above the baseline
    float descent = 0.0f;     // below it, positive
    float lineHeight = 0.0f;  // baseline to baseline
};

class IFontRasterizer {
public:
    virtual ~IFontRasterizer() = default;
    virtual FontMetrics Metrics(int aPixelSize, bool aBold) = 0;
    virtual float MeasureWidth(std::string_view aUtf8, int aPixelSize, bool aBold) = 0;
    // White glyphs with coverage in alpha; the bitmap is as tall as the font's line.
    virtual bool Render(std::string_view aUtf8, int aPixelSize, bool aBold, Bitmap& aOut) = 0;
};

class ApproximateFont final : public IFontRasterizer {
public:
    FontMetrics Metrics(int aPixelSize, bool aBold) override;
    float MeasureWidth(std::string_view aUtf8, int aPixelSize, bool aBold) override;
    bool Render(std::string_view aUtf8, int aPixelSize, bool aBold, Bitmap& aOut) override;
};
