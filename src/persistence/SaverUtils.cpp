/*
 * Turns numbers, number lists and colours into text and back. Lists are joined with single blanks
 * and split at each blank, so a value's place in the text is its index. Reading does not throw on
 * malformed text: a bad number becomes 0 and keeps its place, while a bad colour gives no result.
 */
#include "persistence/SaverUtils.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Text.h"

namespace {

// Blank, or one of tab, line feed, vertical tab, form feed and carriage return, which are
// consecutive codes.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int SaverHexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads an int as a decimal integer text with blanks around and a leading sign allowed.
bool ParseInt(std::string_view aText, int& aOut)
{
    std::size_t b = 0, e = aText.size();
    while (b < e && IsWhite(aText[b])) ++b;
    while (e > b && IsWhite(aText[e - 1])) --e;
    std::string_view t = aText.substr(b, e - b);
    // One sign at most; from_chars takes '-' but not '+'.
    const bool plus = !t.empty() && t[0] == '+';
    if (plus) t.remove_prefix(1);
    const std::size_t first = !plus && !t.empty() && t[0] == '-' ? 1 : 0;
    if (t.size() <= first || !IsDigit(t[first])) return false;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), aOut);
    // The whole text must be used up, so "12a" fails although 12 may already be in aOut; callers
    // must ignore aOut on false. A number outside the int range fails as well.
    return res.ec == std::errc() && res.ptr == t.data() + t.size();
}

} // namespace

// Works in three passes: leading signs and symbols, the digits, then trailing signs and symbols.
// "$ -3,5" gives -3.5 and "5-" gives -5, but "- 5" gives 0 because a blank directly follows the
// sign.
float SaverUtils::ParseFloat(std::string_view aText)
{
    std::string text(aText);
    // A comma is a decimal point here, not a thousands separator: "1,234" reads as 1.234, and
    // "1,234.5" has two points and gives 0.
    for (char& c : text)
        if (c == ',') c = '.';

    std::size_t i = 0;
    const std::size_t n = text.size();
    bool sign = false, negative = false, currency = false;
    // Leading part: blanks, one sign, one currency symbol in any order; no blank right after a sign
    // unless a currency symbol came first.
    while (i < n) {
        const char c = text[i];
        if (IsWhite(c) && !(sign && !currency)) ++i;
        else if (!sign && (c == '+' || c == '-')) {
            sign = true;
            negative = c == '-';
            ++i;
        } else if (!currency && c == '$') {
            currency = true;
            ++i;
        } else break;
    }
    std::string number;
    bool digits = false, point = false;
    while (i < n) {
        const char c = text[i];
        if (IsDigit(c)) {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else break;
        ++i;
    }
    if (!digits) return 0.0f;
    // The sign and currency flags carry over from the leading part, so each may appear once in the
    // whole text: "-5-" stops at the second sign and gives 0.
    while (i < n) {
        const char c = text[i];
        if (IsWhite(c)) ++i;
        else if (!sign && (c == '+' || c == '-')) {
            sign = true;
            negative = c == '-';
            ++i;
        } else if (!currency && c == '$') {
            currency = true;
            ++i;
        } else break;
    }
    if (i != n) return 0.0f;

    float value = 0.0f;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    // A number too large for a float is reported as an error, so the result is 0 and not infinity.
    if (res.ec != std::errc() || res.ptr != number.data() + number.size()) return 0.0f;
    return negative ? -value : value;
}

// The parts are views into aText, so its characters must outlive them. There is at least one part:
// empty text gives a single empty one, which is why the list readers test for empty text first.
std::vector<std::string_view> SaverUtils::SplitBlanks(std::string_view aText)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = aText.find(' ', start);
        if (blank == std::string_view::npos) {
            parts.push_back(aText.substr(start));
            return parts;
        }
        parts.push_back(aText.substr(start, blank - start));
        start = blank + 1;
    }
}

std::string SaverUtils::JoinFloats(const float* aValues, std::size_t aCount)
{
    std::string out;
    for (std::size_t i = 0; i < aCount; ++i) {
        // No blank after the last value: SplitBlanks would make an extra empty part of it, and
        // that would read as 0.
        if (i > 0) out += ' ';
        out += ToText(aValues[i]);
    }
    return out;
}

std::uint8_t SaverUtils::ToChannel(float aValue)
{
    // The negated test also sends NaN to 0. With both ends cut off, only values between 0 and 1
    // are scaled: 0.5 becomes 127.5 and rounds to 128.
    if (!(aValue > 0.0f)) return 0;
    if (aValue >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(aValue * 255.0f));
}

// Each byte is written high digit first, so the channels 1, 0.5 and 0 become 255, 128 and 0, and
// the text "FF8000".
std::string SaverUtils::ColorToStr(float aRed, float aGreen, float aBlue)
{
    constexpr const char* DIGITS = "0123456789ABCDEF";
    std::string out;
    for (float channel : {aRed, aGreen, aBlue}) {
        const std::uint8_t b = ToChannel(channel);
        out += DIGITS[b >> 4];
        out += DIGITS[b & 15];
    }
    return out;
}

std::optional<std::array<std::uint8_t, 4>> SaverUtils::StrToColor32(std::string_view aText)
{
    std::string hex;
    for (std::size_t i = 0; i < aText.size(); ++i) {
        if (aText[i] == '#') continue;
        // The pair is dropped wherever it occurs, not just at the start, and only with a
        // lower-case x.
        if (aText[i] == '0' && i + 1 < aText.size() && aText[i + 1] == 'x') {
            ++i;
            continue;
        }
        hex += aText[i];
    }
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Six digits fill the first three channels and leave alpha at 255: "#FF8000" gives 255, 128,
    // 0, 255. Eight digits overwrite alpha too.
    std::array<std::uint8_t, 4> out{0, 0, 0, 255};
    for (std::size_t c = 0; c < hex.size() / 2; ++c) {
        const int high = SaverHexDigit(hex[2 * c]);
        const int low = SaverHexDigit(hex[2 * c + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out[c] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return out;
}

std::string SaverUtils::IntsToStr(const std::vector<int>& aValues)
{
    std::string out;
    for (std::size_t i = 0; i < aValues.size(); ++i) {
        if (i > 0) out += ' ';
        out += ToText(aValues[i]);
    }
    return out;
}

std::vector<int> SaverUtils::StrToInts(std::string_view aText)
{
    std::vector<int> out;
    if (aText.empty()) return out;
    for (std::string_view part : SplitBlanks(aText)) {
        int value = 0;
        // An unreadable part still takes its slot, so later values keep their index: "4 x 7" gives
        // 4, 0, 7.
        out.push_back(ParseInt(part, value) ? value : 0);
    }
    return out;
}

std::string SaverUtils::FloatsToStr(const std::vector<float>& aValues) { return JoinFloats(aValues.data(), aValues.size()); }

std::vector<float> SaverUtils::StrToFloats(std::string_view aText)
{
    std::vector<float> out;
    if (aText.empty()) return out;
    for (std::string_view part : SplitBlanks(aText)) out.push_back(ParseFloat(part));
    return out;
}
