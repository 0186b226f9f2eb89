/*
 * Turns an Ease and a progress into an eased fraction using tweeny's formulas, and converts
 * between eases and their names. The names table is indexed by the enum's numeric value, so the
 * two must keep the same order.
 */
#include "platform/tween/Easing.h"

#include <cstdint>
#include <tweeny/tweeny.h>

#include "platform/Mathf.h"

// An ease added without a name, or the reverse, fails to compile here; a wrong order does not.
static_assert(sizeof(EnumNames<Ease>::values) / sizeof(const char*) == static_cast<std::size_t>(Ease::Count));

namespace {
// Running from 0 to 1 makes the result the eased fraction itself: InQuad at 0.5 gives 0.25.
template <class F>
float Run(const F& aCurve, float aT)
{
    return aCurve.template run<float>(aT, 0.0f, 1.0f);
}
} // namespace

// Only the input is limited. Between the ends the back and elastic curves leave 0..1, so callers
// must accept overshoot. The negated test also sends NaN to 0.
float Easing::Evaluate(Ease aEase, float aT)
{
    // Pinned ends: several of the classic formulas (expo, elastic) only come close to 0 or 1.
    if (!(aT > 0.0f)) return 0.0f;
    if (aT >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (aEase) {
    case Ease::Linear: return aT;
    case Ease::InSine: return Run(E::sinusoidalIn, aT);
    case Ease::OutSine: return Run(E::sinusoidalOut, aT);
    case Ease::InOutSine: return Run(E::sinusoidalInOut, aT);
    case Ease::InQuad: return Run(E::quadraticIn, aT);
    // Unset and Count share the out-quad case: 0.5 gives 0.75.
    case Ease::Unset:
    case Ease::Count:
    case Ease::OutQuad: return Run(E::quadraticOut, aT);
    case Ease::InOutQuad: return Run(E::quadraticInOut, aT);
    case Ease::InCubic: return Run(E::cubicIn, aT);
    case Ease::OutCubic: return Run(E::cubicOut, aT);
    case Ease::InOutCubic: return Run(E::cubicInOut, aT);
    case Ease::InQuart: return Run(E::quarticIn, aT);
    case Ease::OutQuart: return Run(E::quarticOut, aT);
    case Ease::InOutQuart: return Run(E::quarticInOut, aT);
    case Ease::InQuint: return Run(E::quinticIn, aT);
    case Ease::OutQuint: return Run(E::quinticOut, aT);
    case Ease::InOutQuint: return Run(E::quinticInOut, aT);
    case Ease::InExpo: return Run(E::exponentialIn, aT);
    case Ease::OutExpo: return Run(E::exponentialOut, aT);
    case Ease::InOutExpo: return Run(E::exponentialInOut, aT);
    case Ease::InCirc: return Run(E::circularIn, aT);
    case Ease::OutCirc: return Run(E::circularOut, aT);
    case Ease::InOutCirc: return Run(E::circularInOut, aT);
    case Ease::InElastic: return Run(E::elasticIn, aT);
    case Ease::OutElastic: return Run(E::elasticOut, aT);
    case Ease::InOutElastic: return Run(E::elasticInOut, aT);
    case Ease::InBack: return Run(E::backIn, aT);
    case Ease::OutBack: return Run(E::backOut, aT);
    case Ease::InOutBack: return Run(E::backInOut, aT);
    case Ease::InBounce: return Run(E::bounceIn, aT);
    case Ease::OutBounce: return Run(E::bounceOut, aT);
    case Ease::InOutBounce: return Run(E::bounceInOut, aT);
    }
    // Reached only by a number cast to Ease that matches no enumerator; it then behaves as linear.
    return aT;
}

// The range check keeps a bad cast, or Count itself, from reading past the table.
const char* Easing::Name(Ease aEase)
{
    const int i = static_cast<int>(aEase);
    return i >= 0 && i < EnumNames<Ease>::count ? EnumNames<Ease>::names[i] : "Unset";
}

// The match is exact and case-sensitive, and "Unset" counts as a valid name.
bool Easing::Parse(std::string_view aName, Ease& aOut)
{
    for (int i = 0; i < EnumNames<Ease>::count; ++i)
        if (aName == EnumNames<Ease>::names[i]) {
            aOut = static_cast<Ease>(i);
            return true;
        }
    return false;
}
