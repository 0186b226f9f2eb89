/*
 * Draws numbers from three independent generators, one each behind Random, AmbientRandom and
 * SharedRandom, so a draw from one never shifts the sequence of another. Integer ranges all go
 * through DrawBetween, while the float draws build on value(). Seeding replaces the random start,
 * and a replay then needs the same calls in the same order.
 */
#include "platform/Random.h"

#include <algorithm>
#include <climits>
#include <random>

#include "platform/Context.h"
#include "platform/Xoshiro128.h"

namespace {

std::uint64_t FreshSeed()
{
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

// Each generator has its own wrapper type because Context::Get finds state by type.
struct EngineRandomState {
    Xoshiro128 generator{FreshSeed()};
};

struct SharedRandomState {
    Xoshiro128 generator{FreshSeed()};
};

struct AmbientRandomState {
    Xoshiro128 generator{FreshSeed()};
};

Xoshiro128& Engine() { return Context::Get<EngineRandomState>().generator; }
Xoshiro128& Shared() { return Context::Get<SharedRandomState>().generator; }

int DrawBetween(Xoshiro128& aGenerator, int aMin, int aMaxExclusive)
{
    if (aMaxExclusive <= aMin) return aMin;
    // Subtracting in 64 bits avoids int overflow: from -2147483648 to 2147483647 the span is
    // 4294967295, which still fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(aMaxExclusive) - aMin);
    return static_cast<int>(static_cast<std::int64_t>(aMin) + aGenerator.Below(span));
}

} // namespace

void Random::InitState(std::uint32_t aSeed) { Engine().Seed(aSeed); }

int Random::Range(int aMin, int aMax) { return DrawBetween(Engine(), aMin, aMax); }

float Random::value()
{
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 lets both 0 and 1 come out.
    constexpr float MAX24 = 16777215.0f;
    return static_cast<float>(Engine().Next() >> 8) / MAX24;
}

float Random::Range(float aMin, float aMax)
{
    const float r = aMin + (aMax - aMin) * value();
    // Rounding can step just past a bound; the bounds themselves are promised.
    return std::clamp(r, std::min(aMin, aMax), std::max(aMin, aMax));
}

Vector2 Random::insideUnitCircle()
{
    // Points in the square's corners are rejected and redrawn, which keeps the disc uniform. The
    // number of draws used therefore varies, at two per attempt.
    while (true) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

void AmbientRandom::Seed(std::uint32_t aSeed) { Context::Get<AmbientRandomState>().generator.Seed(aSeed); }

int AmbientRandom::Range(int aMin, int aMax) { return DrawBetween(Context::Get<AmbientRandomState>().generator, aMin, aMax); }

// A negative seed wraps, so -1 seeds with 4294967295.
void SharedRandom::Seed(int aSeed) { Shared().Seed(static_cast<std::uint32_t>(aSeed)); }

int SharedRandom::Next() { return DrawBetween(Shared(), 0, INT_MAX); }

int SharedRandom::Next(int aMaxExclusive) { return DrawBetween(Shared(), 0, aMaxExclusive); }

int SharedRandom::Next(int aMin, int aMaxExclusive) { return DrawBetween(Shared(), aMin, aMaxExclusive); }

double SharedRandom::NextDouble()
{
    // 53 bits, the width of a double's mantissa, over [0, 1).
    return static_cast<double>(Shared().Next64() >> 11) * 0x1.0p-53;
}
