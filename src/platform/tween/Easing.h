#pragma once
// The standard ease curves by name, and custom curves. Every curve maps 0 to 0 and 1 to 1 exactly, so a tween
// always lands on its end value whatever its ease.
#include "platform/Fields.h"

enum class Ease {
    Unset,  // the tween engine's default ease
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Count,
};

template <>
struct EnumNames<Ease> {
    static constexpr const char* const values[] = {
        "Unset",     "Linear",     "InSine",       "OutSine",   "InOutSine", "InQuad",    "OutQuad",
        "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",  "OutQuart",  "InOutQuart",
        "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",    "OutExpo",   "InOutExpo", "InCirc",
        "OutCirc",   "InOutCirc",  "InElastic",    "OutElastic", "InOutElastic", "InBack", "OutBack",
        "InOutBack", "InBounce",   "OutBounce",    "InOutBounce",
    };
    static constexpr const char* const* names = values;
    static constexpr int count = static_cast<int>(Ease::Count);
};

class Easing {
public:
    // aT is clamped to 0..1. Unset evaluates as the engine's fallback (out-quad).
    static float Evaluate(Ease aEase, float aT);
    static const char* Name(Ease aEase);
    // False when aName names no ease; aOut is then untouched.
    static bool Parse(std::string_view aName, Ease& aOut);
};
