/*
 * Follows analytics reports from the static StatsWrapper calls to the adapters and on to what
 * ReadReports gives back. Reports made early wait in a pending list; stepping the scene lets the
 * wrapper become ready, replay the list and raise EventReady. Later reports go straight out. A
 * hand-controlled adapter holds back readiness or throws, and some tests drive AppMetricaAdapter
 * directly, without a wrapper.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/ADebug.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "services/AppMetricaAdapter.h"
#include "services/ServiceTestSupport.h"
#include "services/StatsSettings.h"
#include "services/StatsWrapper.h"
#include "support/EngineFixture.h"

namespace {

// An adapter the test controls: readiness by hand, and it can fail every report.
class ManualAdapter final : public IAdapter, public ITracker {
public:
    // Points at a flag owned by the test, because the adapter itself is moved into StatsWrapper
    // and can't be reached afterwards. Null counts as not ready.
    bool* ready = nullptr;
    bool throws = false;
    // Receives event names in order of arrival; null means nothing is recorded.
    std::vector<std::string>* seen = nullptr;

    AdapterId Id() const override { return AdapterId::Firebase; }
    bool IsReady() const override { return ready && *ready; }
    std::int64_t SessionId() override { return 0; }
    std::string DeviceId() const override { return "manual"; }
    void Initialize() override {}
    void Track(std::string_view aEvent) override { Note(aEvent); }
    void Track(std::string_view aEvent, std::string_view, std::string_view) override { Note(aEvent); }
    void Track(std::string_view aEvent, const StatsProperties&) override { Note(aEvent); }

private:
    // All three Track overloads end here, so parameters are dropped. The throw comes first: a
    // failing adapter records nothing.
    void Note(std::string_view aEvent)
    {
        if (throws) throw std::runtime_error("network down");
        if (seen) seen->emplace_back(aEvent);
    }
};

class StatsWrapperTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up resets the context, so the data directory is set after it, where that
        // reset can't touch it.
        EngineTest::SetUp();
        AppMetricaAdapter::SetDataDirectory(dir.Path());
    }

    StatsWrapper& CreateWrapper() { return SceneObject::Create("Stats").AddComponent<StatsWrapper>(); }

    ScratchDirectory dir;
};

} // namespace

TEST_F(StatsWrapperTest, ReportsOfTheFirstFrameQueueAndReplayBeforeReady)
{
    Subscriptions listening;
    StatsWrapper& stats = CreateWrapper();
    std::vector<std::size_t> reportsWhenReady;
    // Stores the number of reports already written at the moment the event fires, which a check
    // after the step could not tell.
    listening += stats.EventReady.Connect([&] { reportsWhenReady.push_back(ReadReports().size()); });

    // No frame has run yet, so both reports must wait in the pending list and nothing may be
    // written.
    StatsWrapper::Track(TrackId::game_started);
    StatsWrapper::Track(TrackId::weapon_open, "Weapon", 2);
    EXPECT_FALSE(StatsWrapper::IsReady());
    EXPECT_EQ(StatsWrapper::PendingList().size(), 2u);
    EXPECT_TRUE(ReadReports().empty());

    Step();
    EXPECT_TRUE(StatsWrapper::IsReady());
    EXPECT_TRUE(StatsWrapper::PendingList().empty());
    const auto reports = ReadReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["event"], "game_started");
    EXPECT_TRUE(reports[0]["params"].empty());
    EXPECT_EQ(reports[1]["event"], "weapon_open");
    // The number 2 passed to Track arrives as the string "2"; comparing the dumped text catches a
    // change of type.
    EXPECT_EQ(reports[1]["params"].dump(), R"({"Weapon":"2"})");
    EXPECT_TRUE(reports[1]["t"].is_number());
    // Replayed before the ready subscribers ran, and the event fires once.
    EXPECT_EQ(reportsWhenReady, std::vector<std::size_t>{2});
    Step(3);
    EXPECT_EQ(reportsWhenReady.size(), 1u);
}

TEST_F(StatsWrapperTest, ReportsAfterReadyGoOutAtOnceWithTheirLogLines)
{
    ADebug::SetVerbosity(Verbosity::Verbose);
    CreateWrapper();
    Step();
    ASSERT_TRUE(StatsWrapper::IsReady());

    // Starts after the wrapper is ready, so start-up lines stay out of the capture.
    LogCapture capture;
    StatsWrapper::Track(TrackId::level_start, "Stage", 3);
    StatsWrapper::Track(TrackId::level_failed);
    StatsWrapper::Track(TrackId::level_finish, StatsProperties{{"code", "0"}, {"place", "Debrief"}});
    const auto reports = ReadReports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0]["event"], "level_start");
    EXPECT_EQ(reports[0]["params"].dump(), R"({"Stage":"3"})");
    EXPECT_EQ(reports[1]["event"], "level_failed");
    EXPECT_EQ(reports[2]["params"].dump(), R"({"code":"0","place":"Debrief"})");  // order kept

    // With tags stripped the lines can be compared as plain text. Clearing the capture drops the
    // lines of the first three reports, which leaves exactly one for each call below.
    ADebug::SetStripHtmlTags(true);
    capture.Clear();
    StatsWrapper::Track(TrackId::level_start, "Stage", 3);
    StatsWrapper::Track(TrackId::game_started);
    StatsWrapper::Track(TrackId::level_finish, StatsProperties{{"a", "1"}, {"b", "2"}});
    ASSERT_EQ(capture.Lines().size(), 3u);
    // The three log forms: one pair in brackets, a full stop when there are no parameters, and
    // several pairs joined by commas without spaces.
    EXPECT_EQ(capture.Lines()[0].text, "[StatsWrapper] ► Sent level_start (Stage=3)");
    EXPECT_EQ(capture.Lines()[1].text, "[StatsWrapper] ► Sent game_started.");
    EXPECT_EQ(capture.Lines()[2].text, "[StatsWrapper] ► Sent level_finish (a=1,b=2)");
}

TEST_F(StatsWrapperTest, AnAdapterThatNeverBecomesReadyHoldsTheQueue)
{
    bool manualReady = false;
    std::vector<std::string> seen;
    auto manual = std::make_unique<ManualAdapter>();
    // The adapter reads through these pointers, so setting manualReady after the move still takes
    // effect.
    manual->ready = &manualReady;
    manual->seen = &seen;
    StatsWrapper::RegisterAdapter(std::move(manual));
    CreateWrapper();
    StatsWrapper::Track(TrackId::game_started);
    Step(10);
    // Ten frames on, a new report still joins the queue. The empty report list shows that one
    // unready adapter holds back delivery to the others as well.
    StatsWrapper::Track(TrackId::level_start, "Stage", 1);
    EXPECT_FALSE(StatsWrapper::IsReady());
    EXPECT_EQ(StatsWrapper::PendingList().size(), 2u);
    EXPECT_TRUE(ReadReports().empty());

    // One frame after the flag turns, both adapters have both reports, and the manual one saw them
    // in the order they were made.
    manualReady = true;
    Step();
    EXPECT_TRUE(StatsWrapper::IsReady());
    EXPECT_EQ(seen, (std::vector<std::string>{"game_started", "level_start"}));
    EXPECT_EQ(ReadReports().size(), 2u);
}

TEST_F(StatsWrapperTest, AFailingAdapterNeitherStopsTheOthersNorTheCaller)
{
    // Ready from the start, so the single step below makes the wrapper ready and the report goes
    // out directly instead of waiting in the queue.
    bool ready = true;
    auto failing = std::make_unique<ManualAdapter>();
    failing->ready = &ready;
    failing->throws = true;
    StatsWrapper::RegisterAdapter(std::move(failing));
    CreateWrapper();
    Step();
    LogCapture capture;
    EXPECT_NO_THROW(StatsWrapper::Track(TrackId::game_started));
    // The report still reached AppMetrica although the other adapter threw; the exception shows up
    // only as an error line.
    EXPECT_EQ(ReadReports().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "network down"));
}

TEST_F(StatsWrapperTest, AdaptersByIdAndTheirSessionNumbers)
{
    CreateWrapper();
    // ManualAdapter is what answers to the Firebase id in other tests; none is registered here, so
    // the lookup gives null.
    EXPECT_EQ(StatsWrapper::GetAdapter(AdapterId::Firebase), nullptr);
    IAdapter* metrica = StatsWrapper::GetAdapter(AdapterId::AppMetrica);
    ASSERT_NE(metrica, nullptr);
    EXPECT_EQ(metrica->DeviceId(), "<Undefined>");
    // A fixed seed makes the draws the same on each run. The range 1000 to 9998 holds 8999 values,
    // so 200 draws should repeat rarely, while an id drawn once and kept would leave a set of size
    // 1.
    Random::InitState(1);
    std::set<std::int64_t> ids;
    for (int i = 0; i < 200; ++i) {
        const std::int64_t id = metrica->SessionId();
        ASSERT_GE(id, 1000);
        ASSERT_LE(id, 9998);
        ids.insert(id);
    }
    EXPECT_GT(ids.size(), 100u);  // a new draw on every read
}

TEST_F(StatsWrapperTest, AnAdapterDropsReportsUntilInitialized)
{
    AppMetricaAdapter adapter;
    // Dropped for good, not held for later: after Initialize the only report is "late".
    adapter.Track("early");
    EXPECT_TRUE(ReadReports().empty());
    adapter.Initialize();
    adapter.Track("late", "k", "v");
    const auto reports = ReadReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["event"], "late");
}

TEST_F(StatsWrapperTest, EachReportCarriesTheWallClockTime)
{
    WallClock::Use(std::make_unique<ManualWallClock>(WallClock::TicksOf(2026, 1, 2, 3, 4, 5)));
    AppMetricaAdapter adapter;
    adapter.Initialize();
    adapter.Track("tick");
    const auto reports = ReadReports();
    ASSERT_EQ(reports.size(), 1u);
    // The time is written in Unix seconds with the clock read as UTC: 1767312000 for midnight on 2
    // January 2026, plus 11045 for 03:04:05.
    EXPECT_DOUBLE_EQ(reports[0]["t"].get<double>(), 1767323045.0);  // 2026-01-02 03:04:05
}

TEST_F(StatsWrapperTest, NonUtf8ParameterTextIsWrittenNotThrown)
{
    AppMetricaAdapter adapter;
    adapter.Initialize();
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8. Only the arrival of the report is
    // checked, not what the text turns into.
    EXPECT_NO_THROW(adapter.Track("odd", "name", "\xff\xfe"));
    ASSERT_EQ(ReadReports().size(), 1u);
}

TEST_F(StatsWrapperTest, SpendAndUserPropertyAreLoggedNotQueued)
{
    ADebug::SetVerbosity(Verbosity::Verbose);
    ADebug::SetStripHtmlTags(true);
    LogCapture capture;
    // No wrapper component is created: both calls work without one and leave the pending list
    // empty.
    StatsWrapper::Spent("Sword", 120, "coins");
    StatsWrapper::SetUserProperty("tier", "gold");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "[StatsWrapper] ► Spent: 120 (coins) on Sword.");
    EXPECT_EQ(capture.Lines()[1].text, "[StatsWrapper] ► SetUserProperty: `tier`=`gold`");
    EXPECT_TRUE(StatsWrapper::PendingList().empty());
}

TEST_F(StatsWrapperTest, SettingsComeFromTheirResourcePath)
{
    LogCapture capture;
    EXPECT_EQ(StatsWrapper::Settings(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Can't load StatsSettings!"));

    // The registered name matches the "type" in the document, and the document's key is the path
    // that Settings looks up.
    AssetRegistry::RegisterType<StatsSettings>("StatsSettings");
    AssetRegistry::LoadDocuments({{"Vendrel/StatsSettings", R"({"type": "StatsSettings", "apiKey": "k-1"})"}});
    capture.Clear();
    // The earlier failed lookup must not be remembered, or this call would still return null.
    const StatsSettings* settings = StatsWrapper::Settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->apiKey, "k-1");
    // The document leaves debugMode out, so this is the field's default.
    EXPECT_FALSE(settings->debugMode);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(StatsWrapperTest, DestroyingTheComponentClearsCurrent)
{
    StatsWrapper& stats = CreateWrapper();
    EXPECT_EQ(StatsWrapper::Current(), &stats);
    Destroy(stats.gameObject());
    // Current is checked only after a frame has run, so the test doesn't promise that Destroy
    // clears it at once.
    Step();
    EXPECT_EQ(StatsWrapper::Current(), nullptr);
}
