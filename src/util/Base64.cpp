/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time, through a
 * 24-bit number cut into 6-bit pieces. Encode pads the last group with '='. Decode is strict: it
 * takes only the form that Encode writes and returns no value for anything else, line breaks and
 * spaces included.
 */
#include "util/Base64.h"

#include <cstdint>

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of ALPHABET, so the two must change together; -1 marks a character outside it, '='
// among them.
int SextetOf(char aChar)
{
    if (aChar >= 'A' && aChar <= 'Z') return aChar - 'A';
    if (aChar >= 'a' && aChar <= 'z') return aChar - 'a' + 26;
    if (aChar >= '0' && aChar <= '9') return aChar - '0' + 52;
    if (aChar == '+') return 62;
    if (aChar == '/') return 63;
    return -1;
}

} // namespace

std::string Base64::Encode(std::string_view aBytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((aBytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= aBytes.size(); i += 3) {
        // The cast to an unsigned byte comes first, since a negative char would spread its sign
        // over the higher bits.
        const std::uint32_t n = (std::uint32_t(std::uint8_t(aBytes[i])) << 16) |
                                (std::uint32_t(std::uint8_t(aBytes[i + 1])) << 8) | std::uint8_t(aBytes[i + 2]);
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += ALPHABET[n & 63];
    }
    const std::size_t rest = aBytes.size() - i;
    // One byte fills 6 bits and 2 more, the rest zero: "A" (0x41) gives 16 and 16, so "QQ==".
    if (rest == 1) {
        const std::uint32_t n = std::uint32_t(std::uint8_t(aBytes[i])) << 16;
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n =
            (std::uint32_t(std::uint8_t(aBytes[i])) << 16) | (std::uint32_t(std::uint8_t(aBytes[i + 1])) << 8);
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view aText)
{
    // Empty text passes and decodes to an empty string, which is not the same as the failure
    // result.
    if (aText.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(aText.size() / 4 * 3);
    for (std::size_t i = 0; i < aText.size(); i += 4) {
        const bool last = i + 4 == aText.size();
        int pad = 0;
        // Padding counts only at the end of the last group; an '=' elsewhere fails in SextetOf.
        if (last && aText[i + 3] == '=') pad = aText[i + 2] == '=' ? 2 : 1;
        std::uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            if (k >= 4 - pad) {
                // Padding still shifts, so the real bytes stay at the top of the 24 bits.
                n <<= 6;
                continue;
            }
            const int s = SextetOf(aText[i + static_cast<std::size_t>(k)]);
            if (s < 0) return std::nullopt;
            n = (n << 6) | static_cast<std::uint32_t>(s);
        }
        // Bits under the padding must be zero, or two texts would decode to the same bytes.
        if (pad == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        // One '=' leaves two bytes, so the low 8 bits must be empty; with two, "QR==" gives
        // 0x411000 and is refused, while "QQ==" passes.
        if (pad == 1 && (n & 0xFF) != 0) return std::nullopt;
        out += static_cast<char>((n >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}
