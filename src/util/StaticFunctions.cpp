#include "util/StaticFunctions.h"

float StaticFunctions::Linear(float x, float x0, float x1, float y0, float y1)
{
    if (x1 - x0 != 0.0f) return (x - x0) * (y1 - y0) / (x1 - x0) + y0;
    return (y0 + y1) * 0.5f;
}

int StaticFunctions::RoundTo(int value, int roundValue)
{
    // Zero would divide by zero, and INT_MIN % -1 overflows; every int is a multiple of -1 anyway.
    if (roundValue == 0 || roundValue == -1) return value;
    return value - value % roundValue;
}
