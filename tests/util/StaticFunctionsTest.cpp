/*
 * Covers a mixed set of helpers: linear mapping, rounding, hex colours, distance, layer masks and
 * child look-ups. The arithmetic ones are plain tests; those that need scene objects run on the
 * engine fixture. Several rows hold input that would otherwise divide by zero or overflow, or text
 * that cannot be parsed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "util/StaticFunctions.h"

TEST(StaticFunctions, LinearMapsAndFallsBackToTheMeanForAFlatInterval)
{
    // The arguments are x, the source interval, then the target interval. In the third check -5
    // lies half an interval before 0 and the target falls from 100 to 0, so the result is 100 + 50
    // = 150.
    EXPECT_FLOAT_EQ(StaticFunctions::Linear(5, 0, 10, 0, 100), 50.0f);
    EXPECT_FLOAT_EQ(StaticFunctions::Linear(20, 0, 10, 0, 100), 200.0f);  // not clamped
    EXPECT_FLOAT_EQ(StaticFunctions::Linear(-5, 0, 10, 100, 0), 150.0f);
    // An interval from 3 to 3 would divide by zero; the answer is the middle of the target, (10 +
    // 20) / 2 = 15, for each of these x.
    for (float x : {-100.0f, 0.0f, 3.0f, 1e6f}) EXPECT_FLOAT_EQ(StaticFunctions::Linear(x, 3, 3, 10, 20), 15.0f);
}

TEST(StaticFunctions, RoundToGoesTowardsZero)
{
    // 17 / 5 is cut to 3, and 3 * 5 = 15; the sign of the step makes no difference. A step of 0
    // leaves the value alone rather than dividing by it. INT_MIN with -1 needs care because the
    // quotient 2147483648 does not fit an int.
    struct Case {
        int value, roundValue, expected;
    } cases[] = {
        {17, 5, 15},  {-17, 5, -15}, {15, 5, 15},   {4, 5, 0},          {-4, 5, 0},
        {17, -5, 15}, {0, 7, 0},     {17, 0, 17},   {INT_MIN, -1, INT_MIN}, {INT_MAX, 1, INT_MAX},
        {INT_MIN, 10, -2147483640},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaticFunctions::RoundTo(c.value, c.roundValue), c.expected) << c.value << " " << c.roundValue;
}

TEST(StaticFunctions, ColourFromHexWithOrWithoutItsNumberSign)
{
    // Three digits are doubled, so f80 is ff8800. Alpha is 255 unless eight digits give it. Five
    // digits are refused here, while StringExtension::HexToColor takes them.
    struct Case {
        const char* text;
        Color32 expected;
    } cases[] = {
        {"FF0000", {255, 0, 0, 255}},
        {"#FF0000", {255, 0, 0, 255}},
        {"6b854a", {0x6b, 0x85, 0x4a, 255}},
        {"#00ff0080", {0, 255, 0, 0x80}},
        {"f80", {255, 0x88, 0, 255}},
        // Unparsable text gives the clear colour rather than a failure.
        {"red", {0, 0, 0, 0}},
        {"#12345", {0, 0, 0, 0}},
        {"GG0000", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    // Converted to Color32 so that the comparison is on whole bytes.
    for (const auto& c : cases) EXPECT_EQ(Color32(StaticFunctions::GetColorFromHex(c.text)), c.expected) << c.text;
}

TEST(StaticFunctions, DistanceCanIgnoreHeight)
{
    // sqrt(9 + 144 + 16) = 13 with the height, sqrt(9 + 16) = 5 without it.
    EXPECT_FLOAT_EQ(StaticFunctions::Distance(Vector3(0, 0, 0), Vector3(3, 12, 4), false), 13.0f);
    EXPECT_FLOAT_EQ(StaticFunctions::Distance(Vector3(0, 0, 0), Vector3(3, 12, 4), true), 5.0f);
    EXPECT_FLOAT_EQ(StaticFunctions::Distance(Vector3(1, 5, 1), Vector3(1, -5, 1), true), 0.0f);
}

class StaticFunctionsSceneTest : public EngineTest {};

TEST_F(StaticFunctionsSceneTest, LayerMaskMembership)
{
    SceneObject& obj = SceneObject::Create("o");
    // Layer 31 is the sign bit of the mask: INT_MIN has just that bit, INT_MAX all the others, and
    // -1 has them all.
    struct Case {
        int layer;
        int mask;
        bool inside;
    } cases[] = {{0, 1, true},   {0, 2, false},  {3, 0b1000, true}, {3, 0b0111, false},
                 {5, -1, true},  {31, INT_MIN, true}, {31, INT_MAX, false}, {0, 0, false}};
    for (const auto& c : cases) {
        obj.layer = c.layer;
        EXPECT_EQ(StaticFunctions::IsInLayerMask(obj, c.mask), c.inside) << c.layer << " " << c.mask;
    }
}

TEST_F(StaticFunctionsSceneTest, ChildLookUpsSeeDirectChildrenInOrder)
{
    SceneObject& parent = SceneObject::Create("parent");
    // Two children share a name on purpose: the first in order is found until it is destroyed,
    // then the second.
    SceneObject& first = SceneObject::Create("Icon", &parent);
    SceneObject& second = SceneObject::Create("Icon", &parent);
    SceneObject& label = SceneObject::Create("Label", &parent);
    // A grandchild of parent, which neither look-up may return.
    SceneObject::Create("Deep", &label);

    EXPECT_EQ(StaticFunctions::getChildObject(parent, "Icon"), &first);
    EXPECT_EQ(StaticFunctions::getChildObject(parent, "icon"), nullptr);  // exact, case-sensitive
    EXPECT_EQ(StaticFunctions::getChildObject(parent, "Deep"), nullptr);  // direct children only
    EXPECT_EQ(StaticFunctions::GetAllChildObjects(parent.transform()),
              (std::vector<Transform*>{&first.transform(), &second.transform(), &label.transform()}));

    // A destroyed child is gone for look-ups at once.
    Destroy(first);
    EXPECT_EQ(StaticFunctions::getChildObject(parent, "Icon"), &second);
    EXPECT_EQ(StaticFunctions::GetAllChildObjects(parent.transform()).size(), 2u);
}
