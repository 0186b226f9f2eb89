/*
 * Supplies local time from a replaceable clock held in the Context. Readers go through Current,
 * which creates the system clock on first need, and Use swaps in another. Calendar dates convert
 * to the same tick scale, so they compare directly with clock readings.
 */
#include "platform/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/Context.h"

namespace {

struct WallClockState {
    std::unique_ptr<IWallClock> clock;
};

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t aYear, unsigned aMonth, unsigned aDay)
{
    // Years start in March here, putting the leap day last. 1970-01-01 counts as year 1969: era 4,
    // yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    aYear -= aMonth <= 2;
    const std::int64_t era = (aYear >= 0 ? aYear : aYear - 399) / 400;
    const auto yoe = static_cast<unsigned>(aYear - era * 400);
    const unsigned doy = (153 * (aMonth > 2 ? aMonth - 3 : aMonth + 9) + 2) / 5 + aDay - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

} // namespace

std::int64_t SystemWallClock::NowTicks() const
{
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const std::time_t seconds = duration_cast<std::chrono::seconds>(sinceEpoch).count();
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t ticks = duration_cast<nanoseconds>(sinceEpoch).count() / 100;
    // tm_gmtoff is the offset in seconds east of UTC, daylight saving included.
    return WallClock::UNIX_EPOCH_TICKS + ticks + static_cast<std::int64_t>(local.tm_gmtoff) * WallClock::TICKS_PER_SECOND;
}

void ManualWallClock::AdvanceSeconds(double aSeconds)
{
    _ticks += static_cast<std::int64_t>(std::llround(aSeconds * WallClock::TICKS_PER_SECOND));
}

const IWallClock& WallClock::Current()
{
    auto& state = Context::Get<WallClockState>();
    if (!state.clock) state.clock = std::make_unique<SystemWallClock>();
    return *state.clock;
}

// Destroys the previous clock, so references from Current must not be kept across this call. Null
// brings back the system clock.
void WallClock::Use(std::unique_ptr<IWallClock> aClock) { Context::Get<WallClockState>().clock = std::move(aClock); }

std::int64_t WallClock::TicksOf(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond)
{
    // Fields aren't range-checked, and no time zone is applied.
    const std::int64_t days = DaysFromCivil(aYear, static_cast<unsigned>(aMonth), static_cast<unsigned>(aDay));
    const std::int64_t seconds = days * 86400 + aHour * 3600 + aMinute * 60 + aSecond;
    return UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND;
}
