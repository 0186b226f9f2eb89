#include "util/Vector2Extension.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

float RoundHalfEven(float aValue)
{
    // Rounds with the default nearest-even mode whatever the caller's rounding mode was.
    const float down = std::floor(aValue);
    const float diff = aValue - down;
    if (diff < 0.5f) return down;
    if (diff > 0.5f) return down + 1.0f;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

float TruncateThroughInt(float aValue)
{
    // A float cast to an int out of its range is undefined behaviour, so clamp first.
    if (std::isnan(aValue)) return 0.0f;
    constexpr float LIMIT = 2147483648.0f;
    if (aValue >= LIMIT) return static_cast<float>(std::numeric_limits<std::int32_t>::max());
    if (aValue < -LIMIT) return static_cast<float>(std::numeric_limits<std::int32_t>::min());
    return static_cast<float>(static_cast<std::int32_t>(aValue));
}

} // namespace

Vector2 Vector2Extension::Round(Vector2 aVector) { return {RoundHalfEven(aVector.x), RoundHalfEven(aVector.y)}; }

Vector2 Vector2Extension::Floor(Vector2 aVector) { return {TruncateThroughInt(aVector.x), TruncateThroughInt(aVector.y)}; }
