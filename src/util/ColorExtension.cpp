/*
 * Turns colours into hex text and back, sets alpha or whole colours in place, and scales
 * brightness or saturation. ToColor first decides whether a text is hex or blank-separated floats,
 * then reads it with the small helpers at the top. The brightness and saturation changes go
 * through RGBToHSV, scale one component, hold it within 0..1 and come back through HSVToRGB. That
 * last step gives alpha 1, so the wanted alpha is put on afterwards.
 */
#include "util/ColorExtension.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for other characters, so callers test for a
// negative result.
int ColorHexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsAllHex(std::string_view aText)
{
    return std::all_of(aText.begin(), aText.end(), [](char c) { return ColorHexValue(c) >= 0; });
}

// Works on its own copy. aWhat must not be empty: an empty piece is found again at the same place
// and the loop would not end.
std::string RemoveAll(std::string aText, std::string_view aWhat)
{
    for (std::size_t at = aText.find(aWhat); at != std::string::npos; at = aText.find(aWhat, at))
        aText.erase(at, aWhat.size());
    return aText;
}

float ReadPart(std::string_view aPart)
{
    float value = 0.0f;
    const auto res = std::from_chars(aPart.data(), aPart.data() + aPart.size(), value);
    // The whole part must be used up: "0.5" gives 0.5, but "0.5f", "+1" or an empty part gives 1.
    if (res.ec != std::errc() || res.ptr != aPart.data() + aPart.size()) return 1.0f;
    return value;
}

} // namespace

std::string ColorExtension::ToHex(Color32 aColor, bool aIncludeAlpha)
{
    constexpr const char* DIGITS = "0123456789ABCDEF";
    std::string out;
    auto put = [&](std::uint8_t aByte) {
        // High half first: 200 is 12 * 16 + 8, so it comes out as "C8".
        out += DIGITS[aByte >> 4];
        out += DIGITS[aByte & 15];
    };
    put(aColor.r);
    put(aColor.g);
    put(aColor.b);
    if (aIncludeAlpha) put(aColor.a);
    return out;
}

std::string ColorExtension::ToHex(const Color& aColor, bool aIncludeAlpha) { return ToHex(Color32(aColor), aIncludeAlpha); }

std::optional<Color32> ColorExtension::ToColor(std::string_view aHex)
{
    const bool looksHex = aHex.find('#') != std::string_view::npos ||
                          ((aHex.size() == 6 || aHex.size() == 8) && IsAllHex(aHex));
    if (looksHex) {
        const std::string hex = RemoveAll(RemoveAll(std::string(aHex), "0x"), "#");
        if (hex.size() < 6) return std::nullopt;
        std::uint8_t channels[4] = {0, 0, 0, 255};
        // Alpha is read only when exactly eight digits are left; otherwise it keeps the 255 set
        // above.
        const std::size_t count = hex.size() == 8 ? 4 : 3;
        for (std::size_t c = 0; c < count; ++c) {
            const int high = ColorHexValue(hex[2 * c]);
            const int low = ColorHexValue(hex[2 * c + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            channels[c] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return Color32(channels[0], channels[1], channels[2], channels[3]);
    }

    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running while start equals the size keeps the last part even when it is empty. Two blanks in
    // a row also make an empty part, so they shift the later values by one place.
    while (start <= aHex.size()) {
        const std::size_t blank = std::min(aHex.find(' ', start), aHex.size());
        parts.push_back(aHex.substr(start, blank - start));
        start = blank + 1;
    }
    // Parts after the fourth are ignored.
    if (parts.size() < 4) return Color32(0, 0, 0, 0);
    return Color32(Color(ReadPart(parts[0]), ReadPart(parts[1]), ReadPart(parts[2]), ReadPart(parts[3])));
}

void ColorExtension::SetAlpha(SpriteRenderer& aRenderer, float aAlpha) { aRenderer.color.a = aAlpha; }

void ColorExtension::SetAlpha(Graphic& aGraphic, float aAlpha) { aGraphic.color.a = aAlpha; }

void ColorExtension::Set(Color& aColor, float aRed, float aGreen, float aBlue, float aAlpha)
{
    // Alpha is divided too, so an opaque colour needs 255 here, not 1.
    aColor = Color(aRed, aGreen, aBlue, aAlpha) / 255.0f;
}

Color ColorExtension::ChangeBrightness(Color aColor, float aBrightnessFactor, std::optional<float> aAlpha)
{
    float h = 0.0f, s = 0.0f, v = 0.0f;
    RGBToHSV(aColor, h, s, v);
    // With a value of 0.8 and a factor of 1.5 the product 1.2 is held at 1; hue and saturation
    // stay as they were.
    return HSVToRGB(h, s, std::clamp(v * aBrightnessFactor, 0.0f, 1.0f)).WithAlpha(aAlpha.value_or(1.0f));
}

Color ColorExtension::ChangeSaturation(Color aColor, float aSaturationFactor, std::optional<float> aAlpha)
{
    float h = 0.0f, s = 0.0f, v = 0.0f;
    RGBToHSV(aColor, h, s, v);
    return HSVToRGB(h, std::clamp(s * aSaturationFactor, 0.0f, 1.0f), v).WithAlpha(aAlpha.value_or(1.0f));
}

void ColorExtension::RGBToHSV(Color aColor, float& aHue, float& aSaturation, float& aValue)
{
    const float maxC = std::max({aColor.r, aColor.g, aColor.b});
    const float minC = std::min({aColor.r, aColor.g, aColor.b});
    const float delta = maxC - minC;
    aValue = maxC;
    // Black has a maximum of 0, so the division is skipped and saturation is 0.
    aSaturation = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys have no hue; returning 0 here also keeps delta from being a zero divisor below.
    if (delta <= 0.0f) {
        aHue = 0.0f;
        return;
    }
    float h = 0.0f;
    if (maxC == aColor.r)
        h = (aColor.g - aColor.b) / delta;
    else if (maxC == aColor.g)
        h = 2.0f + (aColor.b - aColor.r) / delta;
    else
        h = 4.0f + (aColor.r - aColor.g) / delta;
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
    // becomes 0.917.
    if (h < 0.0f) h += 1.0f;
    aHue = h;
}

Color ColorExtension::HSVToRGB(float aHue, float aSaturation, float aValue)
{
    if (aSaturation <= 0.0f) return {aValue, aValue, aValue, 1.0f};
    // Only the fraction of the hue counts, so 1.25 and -0.75 both act as 0.25.
    const float h6 = (aHue - std::floor(aHue)) * 6.0f;
    // A tiny negative hue can round up to exactly 6 above; the remainder brings it back to sector
    // 0.
    const int sector = static_cast<int>(h6) % 6;
    const float f = h6 - std::floor(h6);
    const float p = aValue * (1.0f - aSaturation);
    const float q = aValue * (1.0f - aSaturation * f);
    const float t = aValue * (1.0f - aSaturation * (1.0f - f));
    // In each sector one channel holds the value, one the low p, and one ramps: t rises in even
    // sectors, q falls in odd ones. Hue 0.25 at full saturation and value gives sector 1, f 0.5
    // and (0.5, 1, 0).
    switch (sector) {
    case 0: return {aValue, t, p, 1.0f};
    case 1: return {q, aValue, p, 1.0f};
    case 2: return {p, aValue, t, 1.0f};
    case 3: return {p, q, aValue, 1.0f};
    case 4: return {t, p, aValue, 1.0f};
    default: return {aValue, p, q, 1.0f};
    }
}
