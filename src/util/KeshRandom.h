#pragma once
// Range draws on the engine generator that round a [0, 1] value, and two identifier makers.
#include <string>

#include "platform/Vector2.h"

class KeshRandom {
public:
    // aLower + round(u · (aUpper − aLower)), halves to even: both ends can come out, each with half the weight
    // of an inner value.
    static int Range(int aLower, int aUpper);
    static float Range(float aLower, float aUpper);
    // Between aValue.x and aValue.y.
    static float Range(Vector2 aValue);
    // A random 128-bit identifier, 8-4-4-4-12 lower-case hex.
    static std::string GetGuidDefault();
    // "seconds-r1-r2": whole seconds since 1970 (UTC) and two draws from 0 to 1000000.
    static std::string GetGuid();
};
