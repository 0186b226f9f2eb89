#pragma once
// Text through SDL_ttf with DejaVu Sans (regular and bold). One font object per file serves every size (it is
// switched to the size asked for), so a best-fit search over many sizes parses each file once and shapes with
// one set of plans; each file is read into memory once. Metrics and widths are remembered per size, since
// layout asks for the same ones over and over. SDL_ttf is started on first use, so making one costs nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/IFontRasterizer.h"

typedef struct _TTF_Font TTF_Font;
struct SdlTtfApi;

class SdlFontRasterizer final : public IFontRasterizer {
public:
    static constexpr const char* REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Remembered widths are dropped past this many (counters print new numbers all game long).
    static constexpr std::size_t MAX_REMEMBERED_WIDTHS = 4096;

    explicit SdlFontRasterizer(std::string aRegular = REGULAR, std::string aBold = BOLD);
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    // False when SDL_ttf or the font files are missing (text then measures and draws approximately).
    bool ok();

    FontMetrics Metrics(int aPixelSize, bool aBold) override;
    float MeasureWidth(std::string_view aUtf8, int aPixelSize, bool aBold) override;
    bool Render(std::string_view aUtf8, int aPixelSize, bool aBold, Bitmap& aOut) override;

    // Font objects opened so far (one per file that was used).
    int fontsOpened() const { return _opened; }

private:
    struct Face {
        std::string path;
        std::vector<char> data;  // kept: the font reads from it for as long as it is open
        TTF_Font* font = nullptr;
        int size = 0;            // the size the font is set to
        bool failed = false;
    };
    // Starts SDL_ttf once; false when it cannot be had.
    bool Start();
    // The font of that weight set to that size; null when it cannot be opened.
    TTF_Font* FontAt(int aPixelSize, bool aBold);
    static int ClampSize(int aPixelSize) { return aPixelSize < 1 ? 1 : (aPixelSize > 1000 ? 1000 : aPixelSize); }
    static std::uint64_t MetricsKey(int aSize, bool aBold) { return static_cast<std::uint64_t>(aSize) * 2u + (aBold ? 1u : 0u); }

    Face _faces[2];  // regular, bold
    std::unordered_map<std::uint64_t, FontMetrics> _metrics;
    std::unordered_map<std::string, float> _widths;
    std::string _widthKey;
    ApproximateFont _fallback;
    const SdlTtfApi* _ttf = nullptr;
    int _opened = 0;
    bool _started = false;
};
