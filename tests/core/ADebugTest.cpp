/*
 * Checks the logging front end: which messages pass the verbosity filters, which log level and
 * context object they carry, and how their text is put together. The tests change the static
 * ADebug settings, make the calls and mostly read the result back through a LogCapture, which has
 * to exist before the call whose output it is meant to see. The settings are shared state that
 * Context::Reset puts back to their starting values. The fixture therefore resets around each
 * test, and CheckMatrix resets again before each combination it tries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ADebug.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace {

class ADebugTest : public ::testing::Test {
protected:
    // Tests may count on the starting values from here on. StrippedMarkupLeavesOnlyTheText, for
    // one, sets no verbosity and needs the initial Normal to let its warning through.
    void SetUp() override { Context::Reset(); }
    void TearDown() override { Context::Reset(); }
};

struct Operation {
    const char* name;
    std::function<void()> call;
};

// The position matters: index i here is paired with prints[i] of a FilterRow, so a change of order
// has to be made in the rows as well.
const Verbosity ALL_LEVELS[] = {Verbosity::None, Verbosity::Verbose, Verbosity::Normal,
                                Verbosity::ErrorsAndWarnings, Verbosity::Errors};

// Expected "prints" per level, in the order of ALL_LEVELS: None, Verbose, Normal, ErrorsAndWarnings, Errors.
struct FilterRow {
    Operation op;
    bool prints[5];
};

// Runs each row at the five levels and expects exactly one line or none. For the "Warning" row
// {false, true, true, true, false}, i = 3 is ErrorsAndWarnings and must give one line, while i = 4
// is Errors and must give none. aEditor chooses which of the two filters takes the level from the
// table.
void CheckMatrix(const std::vector<FilterRow>& aRows, bool aEditor)
{
    for (const auto& row : aRows) {
        for (int i = 0; i < 5; ++i) {
            // Has to come before the two setters, since a reset afterwards would put both filters
            // back to Normal.
            Context::Reset();
            // The other filter is set to let nothing through, so only the one under test decides.
            ADebug::SetVerbosity(aEditor ? Verbosity::None : ALL_LEVELS[i]);
            ADebug::SetEditorVerbosity(aEditor ? ALL_LEVELS[i] : Verbosity::None);
            // A new capture for each combination keeps the count to this one call.
            LogCapture capture;
            row.op.call();
            // The operation name and the numeric level go into the failure text, because the same
            // line checks the whole matrix and its position alone would not tell which combination
            // failed.
            EXPECT_EQ(capture.Lines().size(), row.prints[i] ? 1u : 0u)
                << row.op.name << " at level " << static_cast<int>(ALL_LEVELS[i]);
        }
    }
}

} // namespace

// The Important variants are held to the same columns as their ordinary counterparts, and High to
// those of Log: importance changes the look, not the filtering. Only the Force variants print at
// None.
TEST_F(ADebugTest, FilterMatrixForOrdinaryAndImportantMessages)
{
    CheckMatrix(
        {
            {{"Log", [] { ADebug::Log("m"); }}, {false, true, true, false, false}},
            {{"LogForce", [] { ADebug::LogForce("m"); }}, {true, true, true, true, true}},
            {{"Verbose", [] { ADebug::Verbose("m"); }}, {false, true, false, false, false}},
            {{"Warning", [] { ADebug::Warning("m"); }}, {false, true, true, true, false}},
            {{"Error", [] { ADebug::Error("m"); }}, {false, true, true, true, true}},
            {{"Important.Log", [] { ADebug::Important::Log("m"); }}, {false, true, true, false, false}},
            {{"Important.LogForce", [] { ADebug::Important::LogForce("m"); }}, {true, true, true, true, true}},
            {{"Important.High", [] { ADebug::Important::High("m"); }}, {false, true, true, false, false}},
            {{"Important.HighForce", [] { ADebug::Important::HighForce("m"); }}, {true, true, true, true, true}},
        },
        false);
}

// With true passed, the ordinary verbosity stays at None throughout, so a line that appears can
// only have been let through by the editor filter or by force.
TEST_F(ADebugTest, EditorMessagesFollowTheEditorVerbosityOnly)
{
    CheckMatrix(
        {
            {{"Editor.Log", [] { ADebug::Editor::Log("m"); }}, {false, true, true, false, false}},
            {{"Editor.LogForce", [] { ADebug::Editor::LogForce("m"); }}, {true, true, true, true, true}},
            {{"Editor.Verbose", [] { ADebug::Editor::Verbose("m", {}, nullptr, "ff0000"); }},
             {false, true, false, false, false}},
            {{"Editor.Warning", [] { ADebug::Editor::Warning("m"); }}, {false, true, true, true, false}},
            {{"Editor.Error", [] { ADebug::Editor::Error("m"); }}, {false, true, true, true, true}},
        },
        true);
}

// Both filters are opened to Verbose first, so that each case yields its line and only the level
// and the context are in question. Verbose and the important message have no level of their own
// and are expected as Info.
TEST_F(ADebugTest, EachOperationWritesToItsChannelWithTheContextObject)
{
    ADebug::SetVerbosity(Verbosity::Verbose);
    ADebug::SetEditorVerbosity(Verbosity::Verbose);
    // Any object will do as context, since the check compares its address and not its value.
    const int target = 0;
    struct Case {
        const char* name;
        std::function<void()> call;
        LogLevel level;
    } cases[] = {
        {"Log", [&] { ADebug::Log("m", {}, &target); }, LogLevel::Info},
        {"Verbose", [&] { ADebug::Verbose("m", {}, &target); }, LogLevel::Info},
        {"Warning", [&] { ADebug::Warning("m", {}, &target); }, LogLevel::Warning},
        {"Error", [&] { ADebug::Error("m", {}, &target); }, LogLevel::Error},
        {"Editor.Warning", [&] { ADebug::Editor::Warning("m", {}, &target); }, LogLevel::Warning},
        {"Editor.Error", [&] { ADebug::Editor::Error("m", {}, &target); }, LogLevel::Error},
        {"Important.HighForce", [&] { ADebug::Important::HighForce("m", {}, &target); }, LogLevel::Info},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        c.call();
        // ASSERT rather than EXPECT, because the next lines index Lines()[0], which must not be
        // touched when nothing was captured.
        ASSERT_EQ(capture.Lines().size(), 1u) << c.name;
        EXPECT_EQ(capture.Lines()[0].level, c.level) << c.name;
        EXPECT_EQ(capture.Lines()[0].context, &target) << c.name;
    }
}

// Pins the exact nesting of the markup. A sender is coloured and joined to the message with " ► ",
// then a given colour wraps both, and "[Editor] " stands in front of the sender. Verbose messages
// put their grey around everything, the editor prefix included. Important ones use a different
// sender colour and add bold, and the High forms a size as well. A colour is accepted with or
// without its '#': "abc" comes out as <color=#abc>.
TEST_F(ADebugTest, CompositionOfEachForm)
{
    ADebug::SetVerbosity(Verbosity::Verbose);
    ADebug::SetEditorVerbosity(Verbosity::Verbose);
    // The space after the star sits inside the tags, so it survives when the markup is stripped
    // and still separates the star from the text.
    const std::string star = "<b><color=#f4c560><size=14>★ </size></color></b>";
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string text;
    } cases[] = {
        {"warning with sender", [] { ADebug::Warning("M", "S"); }, "<color=#6b854a>S</color> ► M"},
        {"plain log", [] { ADebug::Log("M"); }, "M"},
        {"colour without #", [] { ADebug::Log("M", {}, nullptr, "ff0000"); }, "<color=#ff0000>M</color>"},
        {"colour with #", [] { ADebug::Log("M", {}, nullptr, "#ff0000"); }, "<color=#ff0000>M</color>"},
        {"verbose with sender", [] { ADebug::Verbose("M", "S"); },
         "<color=#666666><color=#6b854a>S</color> ► M</color>"},
        {"editor log with sender", [] { ADebug::Editor::Log("M", "S"); }, "[Editor] <color=#6b854a>S</color> ► M"},
        {"editor verbose ignores its colour", [] { ADebug::Editor::Verbose("M", {}, nullptr, "ff0000"); },
         "<color=#666666>[Editor] M</color>"},
        {"editor error coloured", [] { ADebug::Editor::Error("M", "S"); }, "[Editor] <color=#6b854a>S</color> ► M"},
        {"high without sender", [] { ADebug::Important::High("M"); }, star + "<size=14><b>M</b></size>"},
        {"important with sender and colour", [] { ADebug::Important::Log("M", "S", nullptr, "abc"); },
         star + "<b><color=#abc><color=#785814>S</color> ► M</color></b>"},
        {"high force with sender", [] { ADebug::Important::HighForce("M", "[Tag]"); },
         star + "<size=14><b><color=#785814>[Tag]</color> ► M</b></size>"},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        c.call();
        ASSERT_EQ(capture.Lines().size(), 1u) << c.name;
        EXPECT_EQ(capture.Lines()[0].text, c.text) << c.name;
    }
}

// Stripping works on the finished text: "<color=#6b854a>S</color> ► M" loses its two tags and
// leaves "S ► M", with sender and arrow kept.
TEST_F(ADebugTest, StrippedMarkupLeavesOnlyTheText)
{
    ADebug::SetStripHtmlTags(true);
    LogCapture capture;
    ADebug::Warning("M", "S");
    ADebug::Important::High("Boss", "[Tag]");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "S ► M");
    EXPECT_EQ(capture.Lines()[1].text, "★ [Tag] ► Boss");
}

// A tag runs from a '<' to the next '>', whatever lies between, even nothing, a line break or
// another '<'. In "a<b<c>d" the match starts at the first '<' and takes "<b<c>", leaving "ad". A
// '<' with no '>' after it stays, as in "x<y>z<w", and so does a lone '>'.
TEST_F(ADebugTest, StripTagsMatchesTheTagPattern)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},  {"<b>x</b>", "x"},     {"a<b<c>d", "ad"}, {"x<y>z<w", "xz<w"},
        {"a < b", "a < b"}, {"<>empty", "empty"}, {"a<\n>b", "ab"},  {"1 > 0", "1 > 0"},
        // A '<' in the text swallows everything up to the next tag's end, exactly as the pattern does.
        {"<b>I <3 you</b>", "I "},
    };
    for (const auto& c : cases) EXPECT_EQ(ADebug::StripTags(c.in), c.out) << c.in;
}

// The first message has a sender and the second has none, so anything left over from the first
// would show up in front of "two".
TEST_F(ADebugTest, BuilderStartsEmptyForEveryMessage)
{
    const auto first = ADebug::CompileMessage(-1, false, ADebug::LogKind::Normal, "S", "one", false, {}, false);
    const auto second = ADebug::CompileMessage(-1, false, ADebug::LogKind::Normal, {}, "two", false, {}, false);
    EXPECT_TRUE(first.success);
    EXPECT_EQ(second.message, "two");
    // Here the sixth argument is true, which the initial Normal verbosity filters out. A filtered
    // message must report no success and also hand back an empty text.
    const auto filtered = ADebug::CompileMessage(-1, false, ADebug::LogKind::Normal, {}, "v", true, {}, false);
    EXPECT_FALSE(filtered.success);
    EXPECT_EQ(filtered.message, "");
}

// The disabled switch outranks force. The Assert call has its failure condition and its break flag
// both true, so when enabled it would log a line and call the handler; here neither may happen.
TEST_F(ADebugTest, DisabledSilencesEverythingIncludingForcedAndAssert)
{
    ADebug::SetEnabled(false);
    int breaks = 0;
    ADebug::SetBreakHandler([&] { ++breaks; });
    LogCapture capture;
    ADebug::LogForce("m");
    ADebug::Important::HighForce("m");
    ADebug::Editor::LogForce("m");
    ADebug::Error("m");
    ADebug::Assert(true, "m", "S", nullptr, true);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(breaks, 0);
}

// The first argument is the condition for failure, the reverse of the C assert macro: true reports
// and false stays quiet. The false call also asks for a break, which shows that the break depends
// on the condition too.
TEST_F(ADebugTest, AssertReportsOnlyWhenItsFailureConditionHolds)
{
    int breaks = 0;
    ADebug::SetBreakHandler([&] { ++breaks; });
    // Assert does not depend on the verbosity filter.
    ADebug::SetVerbosity(Verbosity::None);
    LogCapture capture;
    ADebug::Assert(false, "fine", "[RemoteConfig]", nullptr, true);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(breaks, 0);

    // One capture collects the three reports in order. Only the second passes true for the break
    // flag, so the final count of 1 also shows that the default does not break.
    ADebug::Assert(true, "Not initialized yet!", "[RemoteConfig]");
    ADebug::Assert(true, "Bare", {}, nullptr, true);
    ADebug::SetStripHtmlTags(true);
    ADebug::Assert(true, "Stripped", "S");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "<b>[RemoteConfig]</b> ► Not initialized yet!");
    EXPECT_EQ(capture.Lines()[1].text, "Bare");
    EXPECT_EQ(capture.Lines()[2].text, "S ► Stripped");
    EXPECT_EQ(breaks, 1);
}

// Each setting is first moved away from its initial value, so a reset that misses one of them
// fails its check. The other tests depend on these starting values.
TEST_F(ADebugTest, ResetRestoresTheInitialSettings)
{
    ADebug::SetVerbosity(Verbosity::Errors);
    ADebug::SetEditorVerbosity(Verbosity::None);
    ADebug::SetEnabled(false);
    ADebug::SetStripHtmlTags(true);
    Context::Reset();
    EXPECT_EQ(ADebug::GetVerbosity(), Verbosity::Normal);
    EXPECT_EQ(ADebug::GetEditorVerbosity(), Verbosity::Normal);
    EXPECT_TRUE(ADebug::IsEnabled());
    EXPECT_FALSE(ADebug::GetStripHtmlTags());
}
