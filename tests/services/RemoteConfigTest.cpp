/*
 * Checks how config values and A/B decisions are looked up by id in a three-entry table that the
 * fixture fills by hand. A debug key set at run time takes the place of an entry's default, and
 * the result can be read as text, as an integer, as a split list or as the decision mapped to that
 * key. Lookups are static and go through the one registered component, so CreateConfig() has to
 * come first except where its absence is the point. Many results are fallbacks, so the log is
 * often checked beside the returned value.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/ADebug.h"
#include "platform/Log.h"
#include "services/RemoteConfig.h"
#include "services/RemoteUtils.h"
#include "support/EngineFixture.h"

namespace {

class RemoteConfigTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ADebug::SetVerbosity(Verbosity::Verbose);
        ADebug::SetStripHtmlTags(true);
    }

    // Builds a root object with one child per decision, then adds the component, which registers
    // itself at that moment. InterDebrief and BannerShow are left out of the table on purpose of
    // the tests that need a missing entry; adding them here would break those.
    RemoteConfig& CreateConfig()
    {
        SceneObject& root = SceneObject::Create("RemoteConfig");
        decisionA = &SceneObject::Create("A", &root).AddComponent<DecisionA>();
        decisionB = &SceneObject::Create("B", &root).AddComponent<DecisionB>();
        RemoteConfig& config = root.AddComponent<RemoteConfig>();
        RemoteConfig::ConfigItem setup;
        setup.kind = RemoteConfig::Kind::Config;
        setup.name = "InterSetup";
        setup.defaultValue = "1/20";
        RemoteConfig::ConfigItem fromLevel;
        fromLevel.kind = RemoteConfig::Kind::Config;
        fromLevel.name = "InterFromLvl";
        fromLevel.defaultValue = "3";
        RemoteConfig::ConfigItem show;
        show.kind = RemoteConfig::Kind::ABTest;
        show.name = "InterShow";
        show.defaultValue = "A";
        // Maps each key to a decision in the scene. The default "A" above must be one of these
        // keys for the fallback in the decision test to work.
        show.decisions = {{"A", Ref<Decision>(decisionA)}, {"B", Ref<Decision>(decisionB)}};
        config.configs = {setup, fromLevel, show};
        return config;
    }

    std::vector<std::string> Texts(const LogCapture& aCapture) const
    {
        std::vector<std::string> out;
        for (const auto& l : aCapture.Lines()) out.push_back(l.text);
        return out;
    }

    // Null until CreateConfig() runs. The scene objects own the components; these pointers serve
    // as the expected results of GetDecision().
    Decision* decisionA = nullptr;
    Decision* decisionB = nullptr;
};

} // namespace

TEST_F(RemoteConfigTest, LookUpsBeforeRegistrationAssertAndReturnNothing)
{
    LogCapture capture;
    EXPECT_FALSE(RemoteConfig::IsInitialized());
    EXPECT_EQ(RemoteConfig::GetKeys(AbTestId::InterShow), std::nullopt);
    EXPECT_EQ(RemoteConfig::GetDecision(AbTestId::InterShow), nullptr);
    bool called = false;
    // With no instance the callback is neither run now nor reported as an update, as the last
    // check of this test confirms.
    RemoteConfig::OnConfigUpdate([&] { called = true; });
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[RemoteConfig] ► Not initialized yet!"));

    std::vector<int> pacing{1, 20};
    // The list is both input and output: it brings the defaults, and a failed lookup leaves them
    // as they were.
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', pacing);
    EXPECT_EQ(pacing, (std::vector<int>{1, 20}));
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterSetup), std::nullopt);
    EXPECT_FALSE(called);
}

TEST_F(RemoteConfigTest, RegistersOnCreation)
{
    LogCapture capture;
    RemoteConfig& config = CreateConfig();
    EXPECT_EQ(RemoteConfig::Current(), &config);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "[RemoteConfig] ► Initialized."));
}

TEST_F(RemoteConfigTest, PacingPairFromTheEntryAndFromADebugKey)
{
    CreateConfig();
    // The size of the starting list sets how many parts the text must have. Each part that parses
    // replaces its element and the others keep their default: "x/7" on {1, 20} gives {1, 7},
    // because x is no number.
    struct Case {
        const char* debugKey;  // null: no override
        std::vector<int> start;
        std::vector<int> expected;
    } cases[] = {
        {nullptr, {1, 20}, {1, 20}},
        {"0/5", {1, 20}, {0, 5}},
        {"0/45", {1, 20}, {0, 45}},
        {"1/30/5", {1, 20}, {1, 20}},   // three parts: unchanged, with the length warning
        {"1//3", {7, 8, 9}, {1, 8, 3}},  // the empty part keeps its default
        {"x/7", {1, 20}, {1, 7}},
    };
    for (const auto& c : cases) {
        // A debug key stays in force until the next one replaces it, so the row without an
        // override has to come first.
        if (c.debugKey) RemoteConfig::SetDebugKey(ConfigId::InterSetup, c.debugKey);
        std::vector<int> values = c.start;
        RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', values);
        EXPECT_EQ(values, c.expected) << (c.debugKey ? c.debugKey : "default");
    }
}

TEST_F(RemoteConfigTest, WarningsOfTheSplitAndTheDebugKey)
{
    CreateConfig();
    LogCapture capture;
    RemoteConfig::SetDebugKey(ConfigId::InterSetup, "1/30/5");
    std::vector<int> values{1, 20};
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', values);
    std::vector<std::string> words{"a", "b"};
    // The text overload applies the same length rule: three parts don't fit two elements, so the
    // words stay a and b.
    RemoteConfig::GetConfig(ConfigId::InterSetup, '/', words);
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b"}));
    RemoteConfig::SetDebugKey(ConfigId::InterSetup, "x/y");
    RemoteConfig::GetConfig(ConfigId::InterSetup, '/', words);
    EXPECT_EQ(words, (std::vector<std::string>{"x", "y"}));
    // The first two splits each log the length warning. The last one fits and adds no line after
    // its debug key message.
    EXPECT_EQ(Texts(capture),
              (std::vector<std::string>{
                  "[RemoteConfig] ► Set debug key `1/30/5` for `InterSetup` test.",
                  "[RemoteConfig] ► Length of config values is not equals to server version! (value=1/30/5)",
                  "[RemoteConfig] ► Length of config values is not equals to server version! (value=1/30/5)",
                  "[RemoteConfig] ► Set debug key `x/y` for `InterSetup` test.",
              }));
}

TEST_F(RemoteConfigTest, IntegerValues)
{
    CreateConfig();
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), 3);
    // -1 stands for text that isn't a whole int, so a caller can't tell it from a real -1. Spaces
    // around the number and a leading sign are accepted, but "12x" is rejected as a whole, and
    // 2147483648, one above INT_MAX, gives -1 instead of wrapping.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"12x", -1},         {"", -1},          {" 42 ", 42},         {"-7", -7},           {"+8", 8},
                 {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", -1}, {"1.5", -1}, {"--1", -1}};
    for (const auto& c : cases) {
        RemoteConfig::SetDebugKey(ConfigId::InterFromLvl, c.text);
        EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(RemoteConfigTest, AMissingEntryLogsTheErrorThenTheKindWarning)
{
    CreateConfig();
    LogCapture capture;
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), std::nullopt);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "[RemoteConfig] ► Can't find `InterDebrief` test! (-1)");
    // The second line follows from the first: a missing entry is answered with a default item,
    // whose kind is ABTest, so the kind check of GetConfig() complains as well.
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.Lines()[1].text,
              "[RemoteConfig] ► Requesting `InterDebrief` as config value but it's a `ABTest` value.");

    const auto empty = RemoteConfig::GetConfigItem(ConfigId::InterDebrief);
    EXPECT_EQ(empty.kind, RemoteConfig::Kind::ABTest);
    EXPECT_TRUE(empty.decisions.empty());
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterDebrief), -1);
}

TEST_F(RemoteConfigTest, AnAbEntryReadAsAValueWarnsButAnswers)
{
    CreateConfig();
    LogCapture capture;
    // The wrong kind only causes a warning here; the value is still returned. GetDecision() is
    // stricter and returns null.
    EXPECT_EQ(RemoteConfig::GetConfig(AbTestId::InterShow), "A");
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{
                                  "[RemoteConfig] ► Requesting `InterShow` as config value but it's a `ABTest` value."}));
    // GetKey makes no kind check.
    capture.Clear();
    EXPECT_EQ(RemoteConfig::GetKey(AbTestId::InterShow), "A");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(RemoteConfigTest, DecisionsByKeyDebugKeyAndFallback)
{
    CreateConfig();
    EXPECT_EQ(RemoteConfig::GetDecision(AbTestId::InterShow), decisionA);
    RemoteConfig::SetDebugKey(AbTestId::InterShow, "B");
    EXPECT_EQ(RemoteConfig::GetDecision(AbTestId::InterShow), decisionB);

    // No decision has the key C, so the lookup falls back to the entry's default key A. The three
    // lines below trace that path: debug key, failed match, default.
    RemoteConfig::SetDebugKey(AbTestId::InterShow, "C");
    LogCapture capture;
    EXPECT_EQ(RemoteConfig::GetDecision(AbTestId::InterShow), decisionA);
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{
                                  "[RemoteConfig] ► Select decision `C` by debug key.",
                                  "[RemoteConfig] ► Can't find `C` decision! Try to select default decision.",
                                  "[RemoteConfig] ► Selected default `A` decision.",
                              }));
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);

    capture.Clear();
    // A Config entry has no decision to offer, so the kind mismatch ends in null after a single
    // warning.
    EXPECT_EQ(RemoteConfig::GetDecision(ConfigId::InterSetup), nullptr);
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{
                                  "[RemoteConfig] ► Requesting `InterSetup` as ABTest value but it's a `Config` value."}));

    capture.Clear();
    decisionA->Execute();
    decisionB->Execute();
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{"Test decision A.", "Test decision B."}));
}

TEST_F(RemoteConfigTest, KeysOfAnEntrysDecisions)
{
    CreateConfig();
    EXPECT_EQ(RemoteConfig::GetKeys(AbTestId::InterShow), (std::vector<std::string>{"A", "B"}));
    // An entry without decisions gives an empty list, while a lookup before registration gives
    // nullopt.
    EXPECT_EQ(RemoteConfig::GetKeys(ConfigId::InterSetup), std::vector<std::string>{});
}

TEST_F(RemoteConfigTest, UpdateRaisesTheEventAndRunsOnlyTheLatestCallbackOnce)
{
    Subscriptions listening;
    RemoteConfig& config = CreateConfig();
    std::vector<std::string> calls;
    listening += config.EventConfigUpdate.Connect([&] { calls.push_back("event"); });
    RemoteConfig::OnConfigUpdate([&] { calls.push_back("first"); });
    // There is a single callback slot, so this replaces the first callback, which never runs.
    RemoteConfig::OnConfigUpdate([&] { calls.push_back("second"); });
    // The first update raises the event and then runs the stored callback, which is used up by
    // that. The second update therefore adds only "event", giving three calls in all.
    config.RemoteConfigUpdatedHandler();
    config.RemoteConfigUpdatedHandler();
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "second", "event"}));
}

TEST_F(RemoteConfigTest, AFailingListenerDoesNotReachTheUpdateSource)
{
    Subscriptions listening;
    RemoteConfig& config = CreateConfig();
    // The handler must catch what a listener throws and log its message as an error, so the
    // exception never reaches the code that reported the update.
    listening += config.EventConfigUpdate.Connect([] { throw std::runtime_error("boom"); });
    LogCapture capture;
    EXPECT_NO_THROW(config.RemoteConfigUpdatedHandler());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST_F(RemoteConfigTest, RemoteUtilsCompareAndParse)
{
    CreateConfig();
    EXPECT_TRUE(RemoteUtils::Assert(AbTestId::InterShow, "A"));
    // Keys are compared with case, so "a" doesn't match "A".
    EXPECT_FALSE(RemoteUtils::Assert(AbTestId::InterShow, "a"));
    EXPECT_TRUE(RemoteUtils::Assert(AbTestId::BannerShow, std::nullopt));  // missing entry: absent value
    EXPECT_FALSE(RemoteUtils::Assert(AbTestId::BannerShow, ""));
    // The value "A" is no number, hence -1. Once the debug key is "2" it parses, although no
    // decision has that key.
    EXPECT_EQ(RemoteUtils::GetInt(AbTestId::InterShow), -1);
    RemoteConfig::SetDebugKey(AbTestId::InterShow, "2");
    EXPECT_EQ(RemoteUtils::GetInt(AbTestId::InterShow), 2);
}

TEST_F(RemoteConfigTest, ADestroyedInstanceNoLongerAnswers)
{
    RemoteConfig& config = CreateConfig();
    Destroy(config.gameObject());
    LogCapture capture;
    // The capture was opened after the destruction, so the error checked next comes from this
    // call: asking for the state without an instance logs too.
    EXPECT_FALSE(RemoteConfig::IsInitialized());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Not initialized yet!"));
}
