#pragma once
// Small text helpers: emptiness, hex colours, readable names from identifiers, strict float reading and
// path pieces. The path helpers only cut text; they never touch the file system.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"

class StringExtension {
public:
    // A null text counts as empty.
    static bool IsNullOrEmpty(const char* aStr, bool aTrimSpaces = false);
    static bool IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces = false);

    // "#RGB", "RGBA", "RRGGBB", "#RRGGBBAA"; nothing on a bad digit or fewer than three characters.
    static std::optional<Color> HexToColor(std::string_view aHex);

    // "myVariableName" gives "My Variable Name", "max_hp" gives "Max hp".
    static std::string Nicify(std::string_view aStr);

    // Digits and at most one decimal point, nothing else (no sign, exponent or blanks): other text gives 0.
    // Empty text gives aDefaultValue.
    static float ToFloat(std::string_view aStr, float aDefaultValue = 0.0f);

    // "a/b/c" gives "a/b", "a/b/" gives "a/" (the parent keeps its trailing separator).
    static std::string Parent(std::string_view aDir);
    // The last element without its extension: "dir/file.txt" gives "file", "dir/sub/" gives "sub".
    static std::string FileOrDirectoryName(std::string_view aPath);
};
