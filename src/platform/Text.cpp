/*
 * Turns floating-point values into text and fills the numbered placeholders of a pattern. Both
 * ToText overloads go through one template, so float and double treat special values alike. The
 * Format template turns its arguments into strings first, and FormatImpl then makes a single pass
 * over the pattern, copying or replacing as it goes.
 */
#include "platform/Text.h"

#include <cmath>

namespace {
template <class F>
std::string FloatText(F aValue)
{
    if (std::isnan(aValue)) return "NaN";
    if (std::isinf(aValue)) return aValue > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, aValue);
    std::string s(buf, res.ptr);
    // Negative zero keeps its sign in to_chars, and a displayed amount would read "-0".
    if (s == "-0") s = "0";
    return s;
}
} // namespace

std::string ToText(float aValue) { return FloatText(aValue); }
std::string ToText(double aValue) { return FloatText(aValue); }

std::string text_detail::FormatImpl(std::string_view aPattern, const std::string* aArgs, std::size_t aCount)
{
    std::string out;
    out.reserve(aPattern.size() + 16);
    for (std::size_t i = 0; i < aPattern.size(); ++i) {
        const char c = aPattern[i];
        if (c == '{' && i + 1 < aPattern.size() && aPattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < aPattern.size() && aPattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            while (j < aPattern.size() && aPattern[j] >= '0' && aPattern[j] <= '9') {
                index = index * 10 + static_cast<std::size_t>(aPattern[j] - '0');
                ++j;
                digits = true;
            }
            // Anything but digits, a closing brace and an index in range falls through, and the
            // brace is copied as ordinary text: with one argument "a", "{0} {1}" gives "a {1}".
            // Jumping to the closing brace also means inserted text is not scanned for
            // placeholders.
            if (digits && j < aPattern.size() && aPattern[j] == '}' && index < aCount) {
                out += aArgs[index];
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool StartsWith(std::string_view aText, std::string_view aPrefix)
{
    return aText.size() >= aPrefix.size() && aText.compare(0, aPrefix.size(), aPrefix) == 0;
}

bool EndsWith(std::string_view aText, std::string_view aSuffix)
{
    return aText.size() >= aSuffix.size() && aText.compare(aText.size() - aSuffix.size(), aSuffix.size(), aSuffix) == 0;
}
