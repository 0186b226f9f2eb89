#pragma once
// Stand-in for a translation lookup; the game's texts are not localised.
#include <string>
#include <string_view>

class LocalizationHelper {
public:
    static std::string GetLocalization(std::string_view aTerm);
};
