/*
 * Checks the ownership of two callable wrappers: one holds its captures itself and hands them on
 * when moved, the other refers to a callable that the caller keeps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/FunctionRef.h"
#include "platform/InplaceFunction.h"

// The captures live inside the callable: moved along with it, destroyed exactly once, never copied.
TEST(InplaceFunction, OwnsItsCapturesThroughMovesAndResets)
{
    auto token = std::make_shared<int>(7);
    int calls = 0;
    InplaceFunction<int(int)> f = [token, &calls](int aAdd) {
        ++calls;
        return *token + aAdd;
    };
    // One owner is the test, the other the capture in f; a count of 3 after the move would reveal
    // a copy.
    EXPECT_EQ(token.use_count(), 2);
    InplaceFunction<int(int)> moved = std::move(f);
    EXPECT_FALSE(f);
    EXPECT_EQ(token.use_count(), 2);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved(3), 10);

    InplaceFunction<int(int)> other = [](int aAdd) { return aAdd; };
    other = std::move(moved);
    // 7 + 1 shows that the assignment replaced the old callable, which would have returned 1.
    EXPECT_EQ(other(1), 8);
    EXPECT_EQ(calls, 2);
    other = nullptr;
    EXPECT_FALSE(other);
    EXPECT_EQ(token.use_count(), 1);
}

TEST(FunctionRef, CallsTheCallersCallableAndTestsEmpty)
{
    int total = 0;
    auto add = [&total](int aValue) { total += aValue; };
    // The lambda needs a name here because ref merely points to it and must not outlive it.
    FunctionRef<void(int)> ref = add;
    ref(2);
    ref(3);
    EXPECT_EQ(total, 5);
    EXPECT_FALSE(FunctionRef<void(int)>(nullptr));
    EXPECT_TRUE(ref);
}
