/*
 * Compares the engine's easing curves with formulas written here in double precision, then checks
 * the behaviour at and beyond the ends of the range. The table pairs an enum value with its
 * formula, and the first test samples each pair at four points. The second test walks the enum
 * itself, so it also covers the value that has no row in the table. It also sends each name
 * through Parse and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/tween/Easing.h"

namespace {
constexpr double PI = 3.14159265358979323846;

double OutBounce(double t)
{
    const double n1 = 7.5625, d1 = 2.75;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

// The textbook closed forms, written out independently of the engine.
struct ClosedForm {
    Ease ease;
    std::function<double(double)> f;
};

// c3 = c1 + 1 makes the InBack cubic end at c3 - c1 = 1, and c2 + 1 does the same for each half of
// InOutBack. c4 and c5 turn the elastic curves' periods of 3 and 4.5 into radians.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * PI / 3, c5 = 2 * PI / 4.5;

const ClosedForm FORMS[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, [](double t) { return 1 - std::cos(t * PI / 2); }},
    {Ease::OutSine, [](double t) { return std::sin(t * PI / 2); }},
    {Ease::InOutSine, [](double t) { return -(std::cos(PI * t) - 1) / 2; }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, [](double t) { return t * t * t; }},
    {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo,
     [](double t) {
         // The powers only approach the ends: at t = 0 the formula would give 2^-10 / 2, about
         // 0.00049, which is more than the test's tolerance.
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc,
     [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InElastic,
     [](double t) {
         // Needed at t = 0, where the formula leaves about -0.00049 instead of 0.
         if (t == 0 || t == 1) return t;
         return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
     }},
    {Ease::OutElastic,
     [](double t) {
         // Here it is the far end that needs the exception: at t = 1 the decaying sine still
         // leaves about 1.00049.
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
     }},
    {Ease::InOutElastic,
     [](double t) {
         if (t == 0 || t == 1) return t;
         // The halves meet at 0.5: at t = 0.5 the second one has sin(-1.125 * c5) = -1, so it
         // gives -1 / 2 + 1.
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBack, [](double t) { return c3 * t * t * t - c1 * t * t; }},
    {Ease::OutBack, [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
    {Ease::InOutBack,
     [](double t) {
         return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InBounce, [](double t) { return 1 - OutBounce(1 - t); }},
    {Ease::OutBounce, [](double t) { return OutBounce(t); }},
    {Ease::InOutBounce,
     [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
};
} // namespace

TEST(Easing, EveryCurveMatchesItsClosedFormAtKnownPoints)
{
    // Ease::Count is the number of curves, and one of them has no formula here. Adding an enum
    // value without a row stops the build.
    static_assert(sizeof(FORMS) / sizeof(FORMS[0]) == static_cast<std::size_t>(Ease::Count) - 1);
    for (const auto& form : FORMS)
        for (double t : {0.0, 0.25, 0.5, 1.0}) {
            SCOPED_TRACE(testing::Message() << Easing::Name(form.ease) << " at " << t);
            // The engine works in float and the formulas in double, hence a small tolerance
            // instead of equality.
            EXPECT_NEAR(Easing::Evaluate(form.ease, static_cast<float>(t)), form.f(t), 2e-5);
        }
}

TEST(Easing, EndsArePinnedAndInputIsClamped)
{
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(Easing::Name(e));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e, -3.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 7.0f), 1.0f);
        // NaN is treated as the start of the curve, so it does not spread into the tweened value.
        EXPECT_EQ(Easing::Evaluate(e, std::nanf("")), 0.0f);
        // Starts as a value that no name stands for, so a Parse that reports success without
        // writing its result is caught.
        Ease parsed = Ease::Count;
        EXPECT_TRUE(Easing::Parse(Easing::Name(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    // A failed Parse must leave the caller's value alone, which lets callers preset a default.
    Ease untouched = Ease::InBack;
    EXPECT_FALSE(Easing::Parse("InOutWobble", untouched));
    EXPECT_EQ(untouched, Ease::InBack);
}
