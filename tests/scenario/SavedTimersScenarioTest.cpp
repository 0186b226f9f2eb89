// The shipped game on a save whose timers record holds a thousand forged looped timers that no container or
// consumable owns, and a crate's recharge that started "tomorrow" (the device clock was put back): from the
// first frame only the crate's timer is left, its wait runs from now, and the record saved says the same.
#include <string>
#include <vector>

#include "board/ItemCharges.h"
#include "persistence/PrefsHelper.h"
#include "persistence/SaveableTimer.h"
#include "persistence/SaveableTimerCore.h"
#include "platform/Prefs.h"
#include "platform/WallClock.h"
#include "support/PlayedGame.h"

namespace {
constexpr std::int64_t START_SECONDS = 1767225600;  // 2026-01-01 00:00, the game's wall clock

class SavedTimersScenario : public PlayedGame {
protected:
    void SeedSave(const SaveableTimerCore::ActiveTimers& aTimers)
    {
        ASSERT_TRUE(Prefs::OpenDefault((dir / "data").string()));
        PrefsHelper::Save("cell_Cell 1x1_chain", "crate");
        PrefsHelper::Save("cell_Cell 1x1_level", 1);
        PrefsHelper::Save(SaveableTimerCore::TIMERS_PREF_NAME, SaveableTimerCore::ToJson(aTimers));
        Prefs::Shutdown();
    }
    static std::vector<std::string> Names(const SaveableTimerCore::ActiveTimers& aTimers)
    {
        std::vector<std::string> names;
        for (const auto& t : aTimers.timers)
            if (t.isActive) names.push_back(t.name);
        return names;
    }
};
} // namespace

TEST_F(SavedTimersScenario, ForgedTimersAreDroppedAfterTheFirstFrameAndACrateSetBackWaitsFromNow)
{
    const std::int64_t now = WallClock::UNIX_EPOCH_TICKS + START_SECONDS * WallClock::TICKS_PER_SECOND;
    SaveableTimerCore::ActiveTimers saved;
    for (int i = 0; i < 1000; ++i)
        saved.timers.push_back({true, "timer_forged_" + std::to_string(i), now - 3600 * WallClock::TICKS_PER_SECOND, 0.5f, true});
    const std::int64_t tomorrow = now + 86400 * WallClock::TICKS_PER_SECOND;
    saved.timers.push_back({true, "timer_crate_1", tomorrow, 360.0f, true});
    SeedSave(saved);

    options.wallClockSeconds = START_SECONDS;
    Boot();
    Run(1);
    const SaveableTimer* service = SaveableTimer::instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(Names(service->core().Timers()), std::vector<std::string>{"timer_crate_1"});
    const auto record = SaveableTimerCore::FromJson(PrefsHelper::GetString(SaveableTimerCore::TIMERS_PREF_NAME, ""));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(Names(*record), std::vector<std::string>{"timer_crate_1"});

    // The crate on the board counts down one cooldown from now, not a day and a cooldown.
    ItemCharges* crate = nullptr;
    std::vector<ItemCharges*> all;
    app->scene().FindObjectsOfType<ItemCharges>(all);
    for (ItemCharges* c : all)
        if (!c->IsDestroyed() && c->timerName() == "timer_crate_1") crate = c;
    ASSERT_NE(crate, nullptr);
    Run(1);
    EXPECT_GT(crate->progress(), 0.9f);
    EXPECT_LE(crate->progress(), 1.0f);
    ASSERT_EQ(service->core().Timers().timers.size(), 1u);
    EXPECT_LE(service->core().Timers().timers[0].startTime, WallClock::NowTicks());
}
