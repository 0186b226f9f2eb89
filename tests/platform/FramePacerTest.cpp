// The window's frame cap on a clock stepped by hand: early frames wait out their share of a second, late
// ones wait nothing and do not make the next ones short, and no rate means no cap.
#include <gtest/gtest.h>

#include "platform/FramePacer.h"

namespace {
using Clock = FramePacer::Clock;
using std::chrono::microseconds;

microseconds Us(Clock::duration aD) { return std::chrono::duration_cast<microseconds>(aD); }

TEST(FramePacer, EarlyFramesSleepToTheRateAndLateOnesStartTheScheduleAgain)
{
    FramePacer pacer;
    Clock::time_point t{};
    const microseconds period(16667);
    // The first frame has nothing to measure against.
    EXPECT_EQ(Us(pacer.Delay(t, 60)), microseconds(0));
    // A frame that took 2 ms sleeps the rest of its 16.7 ms.
    t += microseconds(2000);
    EXPECT_NEAR(Us(pacer.Delay(t, 60)).count(), (period - microseconds(2000)).count(), 1);
    t += period - microseconds(2000);  // it slept
    // The next frame again took 2 ms: the same sleep, the schedule holds steady.
    t += microseconds(2000);
    EXPECT_NEAR(Us(pacer.Delay(t, 60)).count(), (period - microseconds(2000)).count(), 1);
    t += period - microseconds(2000);
    // A frame that took 40 ms is late: no sleep, and the one after it is not cut short to catch up.
    t += microseconds(40000);
    EXPECT_EQ(Us(pacer.Delay(t, 60)), microseconds(0));
    t += microseconds(1000);
    EXPECT_NEAR(Us(pacer.Delay(t, 60)).count(), (period - microseconds(1000)).count(), 1);
}

TEST(FramePacer, NoRateMeansNoWait)
{
    FramePacer pacer;
    Clock::time_point t{};
    for (int rate : {0, -1}) {
        for (int i = 0; i < 3; ++i) {
            t += microseconds(100);
            EXPECT_EQ(Us(pacer.Delay(t, rate)), microseconds(0)) << rate;
        }
    }
    // A rate set later starts from the frame it was set on.
    EXPECT_EQ(Us(pacer.Delay(t, 30)), microseconds(0));
    t += microseconds(1000);
    EXPECT_NEAR(Us(pacer.Delay(t, 30)).count(), 33333 - 1000, 1);
}
} // namespace
