#pragma once
// Text forms of values as the game prints them, and "{0} … {1}" placeholder formatting.
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

// Shortest text that reads back as the same value ("1.5", "0.1", "100", "1E+10" style avoided: "1e+10").
std::string ToText(float aValue);
std::string ToText(double aValue);
inline std::string ToText(bool aValue) { return aValue ? "True" : "False"; }
inline std::string ToText(std::string_view aValue) { return std::string(aValue); }
inline std::string ToText(const std::string& aValue) { return aValue; }
inline std::string ToText(const char* aValue) { return aValue ? std::string(aValue) : std::string(); }
inline std::string ToText(char aValue) { return std::string(1, aValue); }

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
std::string ToText(T aValue)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, aValue);
    return std::string(buf, res.ptr);
}

template <class T>
    requires std::is_enum_v<T>
std::string ToText(T aValue)
{
    return ToText(static_cast<std::underlying_type_t<T>>(aValue));
}

namespace text_detail {
std::string FormatImpl(std::string_view aPattern, const std::string* aArgs, std::size_t aCount);
}

// Replaces {0}, {1}, … with the arguments' texts; "{{" and "}}" stand for braces.
template <class... A>
std::string Format(std::string_view aPattern, const A&... aArgs)
{
    if constexpr (sizeof...(A) == 0) {
        return text_detail::FormatImpl(aPattern, nullptr, 0);
    } else {
        const std::string args[] = {ToText(aArgs)...};
        return text_detail::FormatImpl(aPattern, args, sizeof...(A));
    }
}

bool StartsWith(std::string_view aText, std::string_view aPrefix);
bool EndsWith(std::string_view aText, std::string_view aSuffix);
