#include "platform/Xoshiro128.h"

namespace {

std::uint32_t Rotl(std::uint32_t aX, int aK) { return (aX << aK) | (aX >> (32 - aK)); }

std::uint64_t SplitMix64(std::uint64_t& aState)
{
    std::uint64_t z = (aState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void Xoshiro128::Seed(std::uint64_t aSeed)
{
    // SplitMix spreads even tiny seeds over the whole state, and never yields the all-zero state in practice.
    std::uint64_t sm = aSeed;
    const std::uint64_t a = SplitMix64(sm);
    const std::uint64_t b = SplitMix64(sm);
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

std::uint32_t Xoshiro128::Next()
{
    const std::uint32_t result = Rotl(_s[1] * 5u, 7) * 9u;
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

std::uint32_t Xoshiro128::Below(std::uint32_t aBound)
{
    if (aBound == 0) return 0;
    // Lemire's multiply-shift with rejection of the few low products that would bias the result.
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * aBound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < aBound) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-aBound) % aBound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Next()) * aBound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}
