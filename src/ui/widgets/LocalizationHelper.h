#pragma once
// A term's text in the player's language, from the game's string table.
#include <string>
#include <string_view>

class LocalizationHelper {
public:
    static std::string GetLocalization(std::string_view aTerm);
};
