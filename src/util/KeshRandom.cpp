/*
 * Scales draws of the engine generator to a range and builds identifier text from two separate
 * sources. The hex identifier reads only std::random_device, so making one leaves the engine's
 * sequence untouched. The decimal one combines the clock with two engine draws.
 */
#include "util/KeshRandom.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Text.h"

int KeshRandom::Range(int aLower, int aUpper)
{
    // In 64 bits: the span of two extreme ints does not fit in an int.
    const auto span = static_cast<double>(static_cast<std::int64_t>(aUpper) - aLower);
    // With bounds 1 and 4 the span is 3, so a draw of 0.5 gives 1.5, which rounds to 2 and returns
    // 3. Reversed bounds work too: the span is then negative.
    const auto step = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(Random::value()) * span));
    return static_cast<int>(aLower + step);
}

float KeshRandom::Range(float aLower, float aUpper) { return aLower + (aUpper - aLower) * Random::value(); }

float KeshRandom::Range(Vector2 aValue) { return aValue.x + (aValue.y - aValue.x) * Random::value(); }

std::string KeshRandom::GetGuidDefault()
{
    // Identifiers must differ between runs even when the game's generators are seeded.
    std::random_device device;
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const std::uint32_t word = device();
        // Shifting takes the lowest byte first whatever the machine's byte order.
        for (int b = 0; b < 4; ++b) bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 add four characters to the 32 digits, hence the 36
        // reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += HEX[bytes[i] >> 4];
        out += HEX[bytes[i] & 0x0F];
    }
    return out;
}

std::string KeshRandom::GetGuid()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
    const int r1 = Mathf::RoundToInt(Random::value() * 1000000.0f);
    const int r2 = Mathf::RoundToInt(Random::value() * 1000000.0f);
    return Format("{0}-{1}-{2}", seconds, r1, r2);
}
