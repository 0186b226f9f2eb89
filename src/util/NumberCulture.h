#pragma once
// The player's number format as far as the game prints numbers: the decimal separator of the device's locale.
// The platform layer sets it; the process's C locale is never consulted, so output is the same on every machine
// for the same setting.
#include <string>
#include <string_view>

class NumberCulture {
public:
    static const std::string& DecimalSeparator();
    static void SetDecimalSeparator(std::string_view aSeparator);
};
