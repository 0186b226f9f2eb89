#pragma once
// Text through SDL_ttf with DejaVu Sans (regular and bold); one open font per pixel size and weight. Each file
// is read into memory once, so a new size is parsed from there instead of through thousands of small reads.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/IFontRasterizer.h"

typedef struct _TTF_Font TTF_Font;

class SdlFontRasterizer final : public IFontRasterizer {
public:
    static constexpr const char* REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit SdlFontRasterizer(std::string aRegular = REGULAR, std::string aBold = BOLD);
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    // False when SDL_ttf or the font files are missing (text then measures but does not draw).
    bool ok() const { return _ok; }

    FontMetrics Metrics(int aPixelSize, bool aBold) override;
    float MeasureWidth(std::string_view aUtf8, int aPixelSize, bool aBold) override;
    bool Render(std::string_view aUtf8, int aPixelSize, bool aBold, Bitmap& aOut) override;

private:
    TTF_Font* FontFor(int aPixelSize, bool aBold);

    const std::vector<char>& FileData(bool aBold);

    std::string _regular;
    std::string _bold;
    std::vector<char> _regularData;
    std::vector<char> _boldData;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    ApproximateFont _fallback;
    bool _ok = false;
};
