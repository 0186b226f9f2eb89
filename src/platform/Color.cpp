/*
 * Turns float channels into bytes and hex text into a colour, with hex going through Color32 so
 * the result lands exactly on a byte step.
 */
#include "platform/Color.h"

#include <cmath>

namespace {

std::uint8_t ToByte(float aChannel)
{
    // NaN clamps to neither bound, so it is sent to 0 explicitly.
    if (std::isnan(aChannel)) return 0;
    // The clamp keeps the product within 0..255, so the cast cannot wrap: 1.7 gives 255 and 0.2
    // gives 51.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(aChannel) * 255.0f));
}

int ColorHexDigit(char aC)
{
    if (aC >= '0' && aC <= '9') return aC - '0';
    if (aC >= 'a' && aC <= 'f') return aC - 'a' + 10;
    if (aC >= 'A' && aC <= 'F') return aC - 'A' + 10;
    return -1;
}

} // namespace

Color32::Color32(const Color& aColor)
    : r(ToByte(aColor.r)), g(ToByte(aColor.g)), b(ToByte(aColor.b)), a(ToByte(aColor.a))
{
}

bool Color::FromHex(std::string_view aText, Color& aOut)
{
    if (!aText.empty() && aText.front() == '#') aText.remove_prefix(1);
    // Both accepted lengths are even, so reading i + 1 below stays inside the text.
    if (aText.size() != 6 && aText.size() != 8) return false;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < aText.size(); i += 2) {
        const int high = ColorHexDigit(aText[i]);
        const int low = ColorHexDigit(aText[i + 1]);
        if (high < 0 || low < 0) return false;
        // "80" gives 8 * 16 + 0 = 128.
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    aOut = Color(Color32(channels[0], channels[1], channels[2], channels[3]));
    return true;
}
