#pragma once
// Small static helpers shared across the game.
#include <string>
#include <string_view>

class StaticFunctions {
public:
    // MD5 of the text as 7-bit ASCII (every other character becomes '?'): 16 upper-case hex pairs joined by "-".
    static std::string md5(std::string_view aText);
    // SHA-1 of the same ASCII bytes, in the same form (59 characters).
    static std::string Sha1Sum2(std::string_view aText);
    // SHA-256 of the UTF-8 bytes as 64 lower-case hex digits.
    static std::string sha256(std::string_view aText);
};
