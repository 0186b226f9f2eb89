/*
 * Drives the timer core with a manual clock and an in-memory store, so that each passing second
 * and each write is under the test's control. A test starts timers, moves the clock and calls
 * Update, which reports remaining times, announces completions, moves looped timers on and cleans
 * up stopped ones. The saved record is checked as text or by loading it into a second core, which
 * sees just what a restarted game would see. The last test covers the tick arithmetic of the wall
 * clock itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "persistence/PrefsHelper.h"
#include "persistence/SaveableTimerCore.h"
#include "platform/Context.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/WallClock.h"

namespace {

// Sets up a new store and clock for each test and records what the core announces: how often each
// name completed and the last remaining time reported for it. The raw pointers only observe
// objects handed over to Prefs and WallClock, so they must not be used after TearDown.
class SaveableTimerCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        auto store = std::make_unique<MemoryPrefsStore>();
        _store = store.get();
        Prefs::Use(std::move(store));
        auto clock = std::make_unique<ManualWallClock>(WallClock::TicksOf(2024, 3, 1, 12, 0, 0));
        _clock = clock.get();
        WallClock::Use(std::move(clock));
        listening += _timers.OnComplete.Connect([this](const std::string& aName) { ++_completions[aName]; });
        listening += _timers.OnUpdate.Connect([this](const std::string& aName, float aRemaining) { _remaining[aName] = aRemaining; });
    }
    void TearDown() override { Context::Reset(); }

    // The fallback is no valid record, so a key that was never written cannot pass for an empty
    // list.
    std::string SavedRecord() const { return _store->GetString(SaveableTimerCore::TIMERS_PREF_NAME, "<none>"); }

    MemoryPrefsStore* _store = nullptr;
    ManualWallClock* _clock = nullptr;
    SaveableTimerCore _timers;
    std::map<std::string, int> _completions;
    std::map<std::string, float> _remaining;
    // Declared last and therefore destroyed first, before the timers and the maps that the
    // handlers write to.
    Subscriptions listening;
};

} // namespace

TEST_F(SaveableTimerCoreTest, ALoopedTimerCatchesUpEveryMissedPeriodAndKeepsItsPhase)
{
    const std::int64_t t = _clock->NowTicks();
    _timers.StartTimer("timer_box_1", 10.0f, true);
    _clock->AdvanceSeconds(35);
    _timers.Update();
    // 35 seconds hold three whole periods of 10, so the start moves on by 30 seconds and not to
    // the present; 5 seconds of the fourth period have already passed.
    EXPECT_EQ(_completions["timer_box_1"], 3);
    ASSERT_EQ(_timers.Timers().timers.size(), 1u);
    EXPECT_EQ(_timers.Timers().timers[0].startTime, t + 30 * WallClock::TICKS_PER_SECOND);
    EXPECT_EQ(_remaining["timer_box_1"], -25.0f);  // reported before the catch-up

    // 5 + 4.9 seconds leave 0.1 of the fourth period. The next 0.1 completes it at 40 seconds
    // after the first start.
    _clock->AdvanceSeconds(4.9);
    _timers.Update();
    EXPECT_EQ(_completions["timer_box_1"], 3);
    EXPECT_NEAR(_remaining["timer_box_1"], 0.1f, 1e-4f);
    _clock->AdvanceSeconds(0.1);
    _timers.Update();
    EXPECT_EQ(_completions["timer_box_1"], 4);

    // The moved start was saved: a fresh service reads the same phase.
    SaveableTimerCore reloaded;
    reloaded.LoadTimers();
    ASSERT_EQ(reloaded.Timers().timers.size(), 1u);
    EXPECT_EQ(reloaded.Timers().timers[0].startTime, t + 40 * WallClock::TICKS_PER_SECOND);
}

TEST_F(SaveableTimerCoreTest, AOneShotTimerCompletesOnceAndLeavesTheSavedRecord)
{
    _timers.StartTimer("timer_heal", 5.0f, false);
    EXPECT_NE(SavedRecord().find("timer_heal"), std::string::npos);
    _clock->AdvanceSeconds(4.5);
    _timers.Update();
    EXPECT_EQ(_completions["timer_heal"], 0);
    // 4.5 + 0.5 is exactly the duration: a timer is due when the remaining time reaches zero, not
    // just once it is below.
    _clock->AdvanceSeconds(0.5);
    _timers.Update();
    EXPECT_EQ(_completions["timer_heal"], 1);
    EXPECT_FALSE(_timers.IsActiveTimer("timer_heal"));
    EXPECT_EQ(SavedRecord(), R"({"timers":[]})");

    // Seen long after it was due, it still completes once only.
    _timers.StartTimer("late", 5.0f, false);
    // An hour holds 720 periods of 5 seconds, which a looped timer would have to catch up on; a
    // one-shot has no second period.
    _clock->AdvanceSeconds(3600);
    _timers.Update();
    EXPECT_EQ(_completions["late"], 1);
}

TEST_F(SaveableTimerCoreTest, StartingARunningTimerReplacesItAndStoppedTimersStayVisibleUntilTheFrameEnds)
{
    _timers.StartTimer("timer_missile", 10.0f, true);
    _clock->AdvanceSeconds(8);
    _timers.StartTimer("timer_missile", 10.0f, true);
    // The restart marks the old entry as stopped and appends a new one, so the list holds two
    // entries of the same name until the next Update.
    ASSERT_EQ(_timers.Timers().timers.size(), 2u);
    EXPECT_FALSE(_timers.Timers().timers[0].isActive);
    EXPECT_TRUE(_timers.IsActiveTimer("timer_missile"));
    _clock->AdvanceSeconds(3);
    _timers.Update();
    // The stopped one was still walked this frame (and was due), then cleaned up.
    EXPECT_EQ(_completions["timer_missile"], 1);
    ASSERT_EQ(_timers.Timers().timers.size(), 1u);
    EXPECT_TRUE(_timers.Timers().timers[0].isActive);

    _timers.StopTimer("timer_missile");
    // IsActiveTimer still answers true right after StopTimer, since the entry leaves the list in
    // the next Update. Code that stops a timer cannot use this call in the same frame to confirm
    // it.
    EXPECT_TRUE(_timers.IsActiveTimer("timer_missile"));
    _timers.Update();
    EXPECT_FALSE(_timers.IsActiveTimer("timer_missile"));
    EXPECT_EQ(SavedRecord(), R"({"timers":[]})");
}

TEST_F(SaveableTimerCoreTest, ATimerStartedDuringTheWalkWaitsForTheNextFrame)
{
    // Hides the fixture's member of the same name; the fixture's counting handlers stay connected
    // beside this one.
    Subscriptions listening;
    listening += _timers.OnComplete.Connect([this](const std::string& aName) {
        if (aName == "first") _timers.StartTimer("second", 1.0f, false);
    });
    _timers.StartTimer("first", 1.0f, false);
    _clock->AdvanceSeconds(1);
    _timers.Update();
    // Uses count() because operator[] would insert a zero, which looks the same as a reported
    // remaining time of 0.
    EXPECT_EQ(_remaining.count("second"), 0u);
    EXPECT_TRUE(_timers.IsActiveTimer("second"));
    _timers.Update();
    // The clock has not moved since "second" was started, so its first report is the full
    // duration.
    EXPECT_EQ(_remaining["second"], 1.0f);
}

TEST_F(SaveableTimerCoreTest, ATimerWithoutAPositiveDurationCompletesOnceAndStops)
{
    // Both are started as looped but cannot repeat: moving the start on by 0 or -3 seconds would
    // never bring it past the present. The second Update shows that neither completes again.
    _timers.StartTimer("zero", 0.0f, true);
    _timers.StartTimer("negative", -3.0f, true);
    _timers.Update();
    _timers.Update();
    EXPECT_EQ(_completions["zero"], 1);
    EXPECT_EQ(_completions["negative"], 1);
    EXPECT_TRUE(_timers.Timers().timers.empty());
}

TEST_F(SaveableTimerCoreTest, AHugeBacklogIsSpreadOverFrames)
{
    _timers.StartTimer("fast", 1.0f, true);
    _clock->AdvanceSeconds(25000);
    _timers.Update();
    EXPECT_EQ(_completions["fast"], SaveableTimerCore::MAX_COMPLETIONS_PER_FRAME);
    // The clock stands still here, so these calls work off what the first one left over. Four
    // calls must cover 25000 periods, which holds only while the cap is between 6250 and 25000.
    _timers.Update();
    _timers.Update();
    _timers.Update();
    EXPECT_EQ(_completions["fast"], 25000);
}

TEST_F(SaveableTimerCoreTest, AClockSetBackRestartsTheWaitFromNowInsteadOfHoldingItForTheDifference)
{
    _timers.StartTimer("timer_crate_1", 300.0f, true);
    _clock->AdvanceSeconds(100);
    _clock->AdvanceSeconds(-86400);  // the device clock is put back a day
    const std::int64_t now = _clock->NowTicks();
    // The start now lies 86400 - 100 = 86300 seconds ahead of the clock, which would mean a wait
    // of 86600 seconds. Update sets the start to the present instead, so the full 300 seconds run
    // again and the 100 already waited are lost.
    _timers.Update();
    EXPECT_EQ(_completions["timer_crate_1"], 0);
    EXPECT_FLOAT_EQ(_remaining["timer_crate_1"], 300.0f);
    EXPECT_EQ(_timers.Timers().timers[0].startTime, now);
    SaveableTimerCore reloaded;  // and so it was saved
    reloaded.LoadTimers();
    EXPECT_EQ(reloaded.Timers().timers[0].startTime, now);

    _clock->AdvanceSeconds(300);
    _timers.Update();
    EXPECT_EQ(_completions["timer_crate_1"], 1);
}

TEST_F(SaveableTimerCoreTest, AFrameSavesItsChangesOnceHoweverManyTimersComplete)
{
    // A saved list as a forged record would hold it: a thousand looped timers, all due.
    SaveableTimerCore::ActiveTimers saved;
    for (int i = 0; i < 1000; ++i) saved.timers.push_back({true, "timer_" + std::to_string(i), _clock->NowTicks(), 1.0f, true});
    saved.timers.push_back({true, "one_shot", _clock->NowTicks(), 1.0f, false});
    // Goes through PrefsHelper because text put straight into the store would not verify and would
    // load as an empty list.
    PrefsHelper::Save(SaveableTimerCore::TIMERS_PREF_NAME, SaveableTimerCore::ToJson(saved));
    _timers.LoadTimers();
    _clock->AdvanceSeconds(5);
    const int flushesBefore = _store->FlushCount();
    // 1000 looped timers with five periods each and the one-shot make 5001 completions in this
    // call, yet the store may be flushed just once. A save per completion would stall the frame.
    _timers.Update();
    EXPECT_EQ(_completions["timer_999"], 5);
    EXPECT_EQ(_store->FlushCount(), flushesBefore + 1);
    SaveableTimerCore reloaded;
    reloaded.LoadTimers();
    EXPECT_EQ(reloaded.Timers().timers.size(), 1000u);  // the one-shot's clean-up is in the same save
    EXPECT_EQ(reloaded.Timers().timers.front().startTime, _timers.Timers().timers.front().startTime);

    _timers.Update();  // nothing due, nothing changed: nothing written
    EXPECT_EQ(_store->FlushCount(), flushesBefore + 1);
}

TEST_F(SaveableTimerCoreTest, SavedTimersNoOneOwnsAreDroppedButStartedOrOwnedOnesStay)
{
    // A separate core writes the record as an earlier run would, so the four timers reach _timers
    // by loading and not by StartTimer.
    SaveableTimerCore earlier;
    for (const char* name : {"timer_crate_1", "timer_sold_crate_3", "timer_forged", "timer_heal"})
        earlier.StartTimer(name, 60.0f, true);
    _timers.LoadTimers();
    _timers.StartTimer("timer_heal", 20.0f, true);  // started in this run: the game uses it
    // The predicate claims only timer_crate_1. timer_heal stays because it was started on this
    // core, which leaves the sold crate and the forged name as the two dropped.
    const std::size_t dropped = _timers.DropUnowned([](std::string_view aName) { return aName == "timer_crate_1"; });
    EXPECT_EQ(dropped, 2u);
    std::vector<std::string> names;
    // Restarting timer_heal can leave its loaded entry in the list as stopped until an Update, so
    // only active entries are compared.
    for (const auto& t : _timers.Timers().timers)
        if (t.isActive) names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"timer_crate_1", "timer_heal"}));
    SaveableTimerCore reloaded;
    reloaded.LoadTimers();
    std::vector<std::string> saved;
    for (const auto& t : reloaded.Timers().timers)
        if (t.isActive) saved.push_back(t.name);
    EXPECT_EQ(saved, names);
    EXPECT_EQ(_timers.DropUnowned([](std::string_view) { return true; }), 0u);
}

TEST_F(SaveableTimerCoreTest, TheRecordIsJsonInTheHashedStore)
{
    const std::int64_t t = _clock->NowTicks();
    _timers.StartTimer("timer_box_2", 0.1f, true);
    // Pins the order of the fields and the short form of the float: 0.1f is written as 0.1,
    // without the digits it would gain as a double.
    EXPECT_EQ(SavedRecord(), "{\"timers\":[{\"isActive\":true,\"name\":\"timer_box_2\",\"startTime\":" +
                                 std::to_string(t) + ",\"duration\":0.1,\"isLooped\":true}]}");
    EXPECT_EQ(PrefsHelper::GetString(SaveableTimerCore::TIMERS_PREF_NAME, ""), SavedRecord());

    // An edited record does not verify: it reads as empty, so the list starts empty.
    _store->SetString(SaveableTimerCore::TIMERS_PREF_NAME, R"({"timers":[]})");
    SaveableTimerCore reloaded;
    reloaded.LoadTimers();
    EXPECT_TRUE(reloaded.Timers().timers.empty());
}

TEST_F(SaveableTimerCoreTest, ReadingJsonIsLenientAboutFieldsButNotAboutSyntax)
{
    EXPECT_FALSE(SaveableTimerCore::FromJson(""));
    EXPECT_FALSE(SaveableTimerCore::FromJson("{\"timers\":["));
    EXPECT_FALSE(SaveableTimerCore::FromJson("[1,2]"));
    // An object without a timers field is a valid empty list, whereas the top-level array above is
    // refused.
    EXPECT_TRUE(SaveableTimerCore::FromJson("{}")->timers.empty());

    const auto parsed = SaveableTimerCore::FromJson(
        R"({"timers":[{"name":"a","startTime":12,"duration":"long"},7,{"isActive":true,"isLooped":true,"startTime":1e40}]})");
    ASSERT_TRUE(parsed);
    // Three items give two timers, as the bare 7 is skipped. A field of the wrong type, such as
    // the duration "long", falls back to its default, and so does 1e40, which is beyond the int64
    // range of about 9.2e18.
    ASSERT_EQ(parsed->timers.size(), 2u);
    EXPECT_EQ(parsed->timers[0].name, "a");
    EXPECT_EQ(parsed->timers[0].startTime, 12);
    EXPECT_EQ(parsed->timers[0].duration, 0.0f);
    EXPECT_FALSE(parsed->timers[0].isActive);
    EXPECT_TRUE(parsed->timers[1].isLooped);
    EXPECT_EQ(parsed->timers[1].startTime, 0);

    SaveableTimerCore::ActiveTimers list;
    list.timers.push_back({true, "x", -5, 2.5f, false});
    // The quote in the name has to be escaped to survive the round trip, and the start of 2^62 is
    // far beyond what 32 bits hold.
    list.timers.push_back({false, "y\"z", 1LL << 62, 1e-3f, true});
    EXPECT_EQ(SaveableTimerCore::FromJson(SaveableTimerCore::ToJson(list))->timers, list.timers);
}

TEST(WallClock, TicksCountFromYearOneInLocalTime)
{
    // Drops any manual clock still in use, so that NowTicks below reads the system clock.
    Context::Reset();
    EXPECT_EQ(WallClock::TicksOf(1970, 1, 1), WallClock::UNIX_EPOCH_TICKS);
    EXPECT_EQ(WallClock::TicksOf(1, 1, 1), 0);
    // 2000 is divisible by 400 and so a leap year: 29 February lies between the two dates and
    // makes the difference two days.
    EXPECT_EQ(WallClock::TicksOf(2000, 3, 1) - WallClock::TicksOf(2000, 2, 28), 2 * 86400 * WallClock::TICKS_PER_SECOND);

    // The system clock reads local time: now lies within a day of the UTC reading.
    const std::int64_t utc = WallClock::UNIX_EPOCH_TICKS + std::int64_t(std::time(nullptr)) * WallClock::TICKS_PER_SECOND;
    // Time zones differ from UTC by at most 14 hours, so a day is a wide enough bound wherever the
    // test runs.
    EXPECT_LT(std::llabs(WallClock::NowTicks() - utc), 86400 * WallClock::TICKS_PER_SECOND);
    Context::Reset();
}
