/*
 * Pins how StringExtension reads text: emptiness, hex colours, numbers, paths, identifiers turned
 * into words, and dotted property paths. The tables show which input is accepted, odd lengths and
 * stray separators included. The property test needs the engine fixture, because a path is
 * followed through the declared fields of a component into a registered asset. There a failed
 * look-up gives an empty result, and in some cases a log entry as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "support/EngineFixture.h"
#include "util/StringExtension.h"

TEST(StringExtension, IsNullOrEmptyWithAndWithoutTrimming)
{
    // The cast picks the const char* form, as only a pointer can be null.
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr), true));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" \t\n"));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(" \t\n", true));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::string(" a "), true));
}

TEST(StringExtension, HexToColorLongAndShortForms)
{
    // The length decides the form: 3 to 5 digits are read one by one and doubled, 8 becoming 0x88,
    // and 6 to 8 are read in pairs. Alpha comes only with 4 or 8 digits; what is left over at 5 or
    // 7 is ignored.
    struct Case {
        const char* text;
        Color expected;
    } cases[] = {
        {"#F80", {1.0f, 0x88 / 255.0f, 0.0f, 1.0f}},
        {"F808", {1.0f, 0x88 / 255.0f, 0.0f, 0x88 / 255.0f}},
        {"F8080", {1.0f, 0x88 / 255.0f, 0.0f, 1.0f}},  // five: short form, no alpha
        {"#FF8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"ff800040", {1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}},
        {"FF80001", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        const auto got = StringExtension::HexToColor(c.text);
        ASSERT_TRUE(got) << c.text;
        EXPECT_TRUE(Color::Approximately(*got, c.expected)) << c.text;
    }
    EXPECT_NEAR(StringExtension::HexToColor("#F80")->g, 0.533f, 1e-3f);
    // Fewer than three digits, or a character that is no hex digit, give no colour at all.
    for (const char* bad : {"", "#", "F8", "#F8", "XYZ", "FF80G0"}) EXPECT_FALSE(StringExtension::HexToColor(bad)) << bad;
}

TEST(StringExtension, NicifySplitsIdentifiersIntoWords)
{
    // A capital starts a new word, and so does a run of digits: HP becomes H P, Level10 becomes
    // Level 10. An underscore turns into a space, without a second one when a capital follows.
    // Only the first letter of the whole text is raised, so max_hp keeps its small h.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"myVariableName", "My Variable Name"}, {"level2Boss", "Level 2 Boss"}, {"max_hp", "Max hp"},
        {"HP", "H P"},                          {"", ""},                       {"x", "X"},
        {"item_Level10", "Item Level 10"},      {"a b", "A b"},                 {"top Speed", "Top Speed"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtension::Nicify(c.in), c.out) << c.in;
}

TEST(StringExtension, ToFloatAcceptsOnlyDigitsAndOnePoint)
{
    // The default of 7 is for empty text alone; text that cannot be read gives 0. A sign, an
    // exponent or a space counts as unreadable, while the point may stand first or last beside a
    // digit.
    struct Case {
        const char* text;
        float expected;
    } cases[] = {
        {"2.25", 2.25f}, {"", 7.0f},   {"-1.5", 0.0f}, {"1e3", 0.0f}, {" 2", 0.0f},
        {"1.2.3", 0.0f}, {"12", 12.0f}, {".5", 0.5f},  {"3.", 3.0f},  {".", 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(StringExtension::ToFloat(c.text, 7.0f), c.expected) << c.text;
}

TEST(StringExtension, ParentCutsAtTheLastSeparator)
{
    // Slash and backslash both count. For a/b/c the cut drops the separator too, giving a/b. A
    // trailing separator belongs to the last part, so a/b/ loses b/ and keeps a/. With no earlier
    // separator to cut at, as in a/, the text comes back unchanged.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a/b/c", "a/b"}, {"a/b/", "a/"}, {"a/", "a/"},       {"/a", ""},         {"a", "a"},
        {"", ""},         {"abc", "abc"}, {"a\\b\\c", "a\\b"}, {"C:\\x\\", "C:\\"}, {"a\\b/c", "a\\b"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtension::Parent(c.in), c.out) << c.in;
}

TEST(StringExtension, FileOrDirectoryNameDropsTheExtension)
{
    // A trailing separator is passed over first, so dir/sub/ gives sub. Only the last dot of the
    // last part starts an extension: file.tar.gz keeps file.tar, and the dot in dir.d does not
    // count.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"dir/file.txt", "file"}, {"dir/sub/", "sub"},   {"file.tar.gz", "file.tar"}, {"a", "a"},
        {"dir.d/file", "file"},   {"a\\b\\c.wav", "c"}, {"name", "name"},            {"/", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtension::FileOrDirectoryName(c.in), c.out) << c.in;
}

namespace {

class EvalStats : public DataAsset {
public:
    int maxHealth = 120;
    std::string label = "EvalStats";
    void DeclareFields(Fields& aFields) override { aFields.Authored("maxHealth", maxHealth).Authored("label", label); }
};

class EvalHolder : public Component {
public:
    // A reference to an asset, which a dotted path can step through; null ends the path.
    const EvalStats* stats = nullptr;
    float speed = 2.5f;
    std::string statsName = "EvalStats";  // an asset's name in a text field: not a reference
    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("stats", stats).Authored("speed", speed).Authored("statsName", statsName);
    }
};

} // namespace

class StringExtensionEval : public EngineTest {};

TEST_F(StringExtensionEval, EvalAsPropertyFollowsAssetFieldsAndNeedsTheExactType)
{
    // Registered under the same text that statsName holds, so the test would notice a look-up that
    // took a plain string for a reference.
    auto& stats = AssetRegistry::Create<EvalStats>("EvalStats");
    SceneObject& object = SceneObject::Create("holder");
    auto& holder = object.AddComponent<EvalHolder>();
    holder.stats = &stats;

    EXPECT_EQ(StringExtension::EvalAsProperty<float>("speed", holder), 2.5f);
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("stats.maxHealth", holder), 120);
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("label", stats), "EvalStats");

    LogCapture log;
    // A wrong type gives an empty result without an error in the log, unlike a field that does not
    // exist.
    EXPECT_FALSE(StringExtension::EvalAsProperty<int>("speed", holder));  // a float is not an int
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(StringExtension::EvalAsProperty<int>("stats.nothing", holder));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "EvalAsProperty error (no field `nothing`"));
    EXPECT_FALSE(StringExtension::EvalAsProperty<int>("statsName.maxHealth", holder));
    // The false keeps this failure out of the log, so the count stays at two: stats.nothing and
    // statsName.maxHealth.
    EXPECT_FALSE(StringExtension::EvalAsProperty<int>("", holder, false));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    holder.stats = nullptr;
    EXPECT_FALSE(StringExtension::EvalAsProperty<int>("stats.maxHealth", holder, false));
}
