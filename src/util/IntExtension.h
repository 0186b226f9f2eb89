#pragma once
// Short amount texts for the UI: 1234 shows as "1.2k", 900000 as "0.9M".
#include <array>
#include <string>
#include <string_view>

class IntExtension {
public:
    static constexpr int SUFFIX_COUNT = 57;

    // Uses the player's decimal separator (NumberCulture) for amounts with a fraction.
    static std::string Round(int aInt);
    static std::string Round(int aInt, std::string_view aDecimalSeparator);

    static std::string_view Suffix(int aIndex);
};
