#include <gtest/gtest.h>

#include "platform/Context.h"

namespace {
struct Tally {
    int n = 0;
};
// Asks for other state while a reset destroys it, as some engine state does.
struct CountsOnTheWayOut {
    ~CountsOnTheWayOut() { Context::Get<Tally>().n += 100; }
};
} // namespace

TEST(Context, AResetLeavesNoStateBehindWhateverAsksForItOnTheWayOut)
{
    Context::Reset();
    Context::Get<Tally>().n = 7;
    EXPECT_EQ(Context::Get<Tally>().n, 7);
    Context::Reset();
    EXPECT_FALSE(Context::Has<Tally>());
    EXPECT_EQ(Context::Get<Tally>().n, 0) << "a reset state starts afresh";

    // Newest first: the state it asks for is already gone, made anew during the reset and gone by its end.
    Context::Get<CountsOnTheWayOut>();
    Context::Get<Tally>().n = 1;
    Context::Reset();
    EXPECT_FALSE(Context::Has<Tally>());

    // Destroyed before the older state, it still finds that alive.
    Context::Get<Tally>();
    Context::Get<CountsOnTheWayOut>();
    Context::Reset();
    EXPECT_FALSE(Context::Has<Tally>());
    EXPECT_FALSE(Context::Has<CountsOnTheWayOut>());
    EXPECT_EQ(Context::Get<Tally>().n, 0);
    Context::Reset();
}
