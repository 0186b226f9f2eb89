#pragma once
// xoshiro128** bit generator: small, fast and the same output on every compiler and standard library, so a
// seeded run replays exactly.
#include <cstdint>

class Xoshiro128 {
public:
    explicit Xoshiro128(std::uint64_t aSeed = 0) { Seed(aSeed); }

    // The raw state, for checking the generator against its published output.
    static Xoshiro128 FromState(std::uint32_t a0, std::uint32_t a1, std::uint32_t a2, std::uint32_t a3)
    {
        Xoshiro128 g;
        g._s[0] = a0;
        g._s[1] = a1;
        g._s[2] = a2;
        g._s[3] = a3;
        return g;
    }

    void Seed(std::uint64_t aSeed);
    std::uint32_t Next();
    std::uint64_t Next64() { return (static_cast<std::uint64_t>(Next()) << 32) | Next(); }
    // Uniform over [0, aBound) without modulo bias; 0 when aBound is 0.
    std::uint32_t Below(std::uint32_t aBound);

private:
    std::uint32_t _s[4] = {};
};
