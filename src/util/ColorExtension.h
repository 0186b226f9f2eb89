#pragma once
// Colour texts (the hex form saved colours use), alpha changes on colours and on drawn components, and
// brightness and saturation shifts through hue, saturation and value.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"

class Graphic;
class SpriteRenderer;

class ColorExtension {
public:
    // "RRGGBB" or "RRGGBBAA", upper-case, no "#".
    static std::string ToHex(Color32 aColor, bool aIncludeAlpha);
    static std::string ToHex(const Color& aColor, bool aIncludeAlpha);
    // Hex ("#RRGGBB", "0xRRGGBBAA", "RRGGBB") or four blank-separated floats ("1 0.5 0 1"). Fewer than four floats
    // give (0, 0, 0, 0); a float that does not read counts as 1. Nothing when the hex digits are bad.
    static std::optional<Color32> ToColor(std::string_view aHex);

    static constexpr Color GetChangedAlpha(Color aColor, float aAlpha) { return aColor.WithAlpha(aAlpha); }
    static constexpr Color SetAlpha(Color aColor, float aAlpha) { return aColor.WithAlpha(aAlpha); }
    static void SetAlpha(SpriteRenderer& aRenderer, float aAlpha);
    // Images and texts.
    static void SetAlpha(Graphic& aGraphic, float aAlpha);
    // From 0..255 channel values.
    static void Set(Color& aColor, float aRed, float aGreen, float aBlue, float aAlpha);

    // Alpha is aAlpha when given, else 1 (the source alpha is not kept).
    static Color ChangeBrightness(Color aColor, float aBrightnessFactor, std::optional<float> aAlpha = std::nullopt);
    static Color ChangeSaturation(Color aColor, float aSaturationFactor, std::optional<float> aAlpha = std::nullopt);

    // Hue, saturation and value, each 0..1.
    static void RGBToHSV(Color aColor, float& aHue, float& aSaturation, float& aValue);
    static Color HSVToRGB(float aHue, float aSaturation, float aValue);
};
