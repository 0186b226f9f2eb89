#pragma once
// The two random sources of the game. Random is the engine's shared generator (integer draws exclude the upper
// bound, float draws include both ends); SharedRandom is the one process-wide generator behind weighted picks.
// Both live in the context, start from an unpredictable seed and replay exactly once seeded.
#include <cstdint>

#include "platform/Vector2.h"

class Random {
public:
    static void InitState(std::uint32_t aSeed);
    // [aMin, aMax); aMin when aMax <= aMin.
    static int Range(int aMin, int aMax);
    // Between the two bounds, both included, in either order.
    static float Range(float aMin, float aMax);
    // [0, 1], both ends included.
    static float value();
    // Uniform over the disc of radius 1, edge included.
    static Vector2 insideUnitCircle();
};

// Draws that never steer the game (which music track comes next) come from a generator of their own: in a
// window the sound device decides when a track ends, and a draw at that moment must not shift the game's.
class AmbientRandom {
public:
    static void Seed(std::uint32_t aSeed);
    // [aMin, aMax); aMin when aMax <= aMin.
    static int Range(int aMin, int aMax);
};

class SharedRandom {
public:
    static void Seed(int aSeed);
    // [0, 2147483647).
    static int Next();
    // [0, aMaxExclusive); 0 when aMaxExclusive <= 0.
    static int Next(int aMaxExclusive);
    // [aMin, aMaxExclusive); aMin when aMaxExclusive <= aMin.
    static int Next(int aMin, int aMaxExclusive);
    // [0, 1).
    static double NextDouble();
};
