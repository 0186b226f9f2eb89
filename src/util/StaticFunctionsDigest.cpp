/*
 * Computes digests with OpenSSL and writes them as hex text. The text passes through ToAscii for
 * MD5 and SHA-1 but goes in unchanged for SHA-256, so text outside ASCII is hashed from different
 * bytes. Digest yields raw bytes and HexText turns them into digits.
 */
#include <openssl/evp.h>

#include <cstdint>
#include <string>

#include "util/StaticFunctions.h"

namespace {

// Each UTF-8 encoded character outside ASCII becomes one '?', as an ASCII encoder with a replacement
// fallback does; a stray byte that starts no valid sequence becomes one '?' too.
std::string ToAscii(std::string_view aText)
{
    std::string out;
    out.reserve(aText.size());
    std::size_t i = 0;
    while (i < aText.size()) {
        const auto b = static_cast<std::uint8_t>(aText[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        std::size_t length = 0;
        // C0 and C1 could only start overlong forms, and leads above F4 would pass U+10FFFF, so
        // length stays 0 for them.
        if ((b & 0xE0) == 0xC0 && b >= 0xC2) length = 2;
        else if ((b & 0xF0) == 0xE0) length = 3;
        else if ((b & 0xF8) == 0xF0 && b <= 0xF4) length = 4;
        // Counts the lead byte plus the continuation bytes that really follow, without reading
        // past the end.
        std::size_t k = 1;
        while (k < length && i + k < aText.size() && (static_cast<std::uint8_t>(aText[i + k]) & 0xC0) == 0x80) ++k;
        out += '?';
        // A complete sequence is skipped whole: C3 A9 becomes one '?'. Otherwise only the lead is
        // skipped and the next byte is examined afresh.
        i += (length != 0 && k == length) ? length : 1;
    }
    return out;
}

std::string Digest(const EVP_MD* aType, std::string_view aBytes)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A failed digest comes back empty, and HexText then gives empty text.
    if (EVP_Digest(aBytes.data(), aBytes.size(), md, &size, aType, nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(md), size);
}

std::string HexText(const std::string& aDigest, const char* aDigits, bool aDashes)
{
    std::string out;
    out.reserve(aDigest.size() * 3);
    for (std::size_t i = 0; i < aDigest.size(); ++i) {
        if (aDashes && i > 0) out += '-';
        // Unsigned, since a negative char would give a negative index into the digits.
        const auto b = static_cast<std::uint8_t>(aDigest[i]);
        out += aDigits[b >> 4];
        out += aDigits[b & 15];
    }
    return out;
}

constexpr const char* UPPER = "0123456789ABCDEF";
constexpr const char* LOWER = "0123456789abcdef";

} // namespace

std::string StaticFunctions::md5(std::string_view aText)
{
    return HexText(Digest(EVP_md5(), ToAscii(aText)), UPPER, true);
}

std::string StaticFunctions::Sha1Sum2(std::string_view aText)
{
    return HexText(Digest(EVP_sha1(), ToAscii(aText)), UPPER, true);
}

std::string StaticFunctions::sha256(std::string_view aText)
{
    return HexText(Digest(EVP_sha256(), aText), LOWER, false);
}
