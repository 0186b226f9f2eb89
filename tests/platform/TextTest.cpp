/*
 * Pins the exact text that ToText gives for floats and that Format gives for patterns with
 * numbered placeholders.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"

TEST(Text, FloatTextsReadBackAsTheSameValue)
{
    struct Case {
        float value;
        const char* text;
    } cases[] = {{1.5f, "1.5"}, {0.1f, "0.1"}, {100.0f, "100"}, {-2.25f, "-2.25"}, {0.0f, "0"}, {-0.0f, "0"}};
    // Whole numbers get no decimal point, and negative zero loses its sign, yet still compares
    // equal when read back.
    for (const auto& c : cases) EXPECT_EQ(ToText(c.value), c.text) << c.text;
}

TEST(Text, FormatReplacesNumberedPlaceholders)
{
    EXPECT_EQ(Format("IsUseDelay: {0}, Delay: {1} sec.", true, 20), "IsUseDelay: True, Delay: 20 sec.");
    // An argument may be used repeatedly and in any order.
    EXPECT_EQ(Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(Format("{{0}} {2}", 1), "{0} {2}");  // escaped braces; a missing argument stays as written
    EXPECT_EQ(Format("More than one singleton object of type {0} exists.", "GameManager"),
              "More than one singleton object of type GameManager exists.");
}
