#include "util/IntExtension.h"

#include <charconv>
#include <cmath>

#include "util/NumberCulture.h"
#include "platform/Text.h"

namespace {

constexpr std::array<std::string_view, IntExtension::SUFFIX_COUNT> SUFFIXES = {
    "",   "k",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj",
    "ak", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay",
    "az", "ba", "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm", "bn",
    "bo", "bp", "bq", "br", "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz"};

// Switching unit at 900 rather than 1000 keeps labels at most three digits wide before the suffix.
constexpr float NEXT_UNIT_AT = 900.0f;

} // namespace

std::string_view IntExtension::Suffix(int aIndex)
{
    if (aIndex < 0 || aIndex >= SUFFIX_COUNT) return {};
    return SUFFIXES[static_cast<std::size_t>(aIndex)];
}

std::string IntExtension::Round(int aInt) { return Round(aInt, NumberCulture::DecimalSeparator()); }

std::string IntExtension::Round(int aInt, std::string_view aDecimalSeparator)
{
    float x = static_cast<float>(aInt);
    int i = 0;
    while (i < SUFFIX_COUNT && x >= NEXT_UNIT_AT) {
        // One decimal digit is kept and the rest cut off, never rounded up: 999 is "0.9k", not "1k".
        x = std::floor(x / 100.0f) / 10.0f;
        ++i;
    }
    // Unscaled amounts (below 900, and every negative one) print exactly: a float would lose digits
    // of large negative amounts.
    if (i == 0) return ToText(aInt);

    std::string text;
    if (x == std::floor(x)) {
        text = ToText(static_cast<int>(x));
    } else {
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 1);
        text.assign(buf, res.ptr);
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos) text.replace(dot, 1, aDecimalSeparator);
    }
    text += SUFFIXES[static_cast<std::size_t>(i)];
    return text;
}
