#pragma once
// Money, prices and counters are 32-bit signed: every sum and scaling here saturates at the int range instead
// of wrapping, so a runaway price reads as unaffordable rather than negative. Scalings round in float, as
// the game was tuned.
#include <cstdint>

class MoneyMath {
public:
    static int Add(int aA, int aB);
    static int Multiply(int aAmount, int aFactor);
    // round(aAmount × aFactor) in float, halves to even.
    static int Scale(int aAmount, float aFactor);
    // round(aAmount × aPercent / 100) in float, halves to even (a sale pays this share of the price).
    static int Percent(int aAmount, int aPercent);
    static int Clamp(std::int64_t aValue);
};
