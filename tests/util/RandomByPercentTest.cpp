/*
 * Checks weighted random picking on top of the shared seeded generator. Seeding it, drawing once
 * and seeding it again lets a test know the very number a pick will use. A pick that cannot be
 * made gives the type's default value and leaves the generator untouched, so later draws don't
 * shift. The seeds are fixed, so the statistical checks don't vary from run to run.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/Random.h"
#include "util/RandomByPercent.h"

namespace {

class RandomByPercentTest : public ::testing::Test {
protected:
    void SetUp() override { Context::Reset(); }
    void TearDown() override { Context::Reset(); }
};

// The shared generator's next draw, to tell whether a pick drew from it.
int NextShared() { return SharedRandom::Next(0, 1000000); }

} // namespace

TEST_F(RandomByPercentTest, TheDrawLandsInTheBandOfTheRunningSum)
{
    // Weights 10, 20, 70: r in 0..9 gives a, 10..29 b, 30..99 c. Replaying each seed checks the band directly.
    const std::vector<std::string> items{"a", "b", "c"};
    const std::vector<int> weights{10, 20, 70};
    int seen[3] = {};
    for (int seed = 0; seed < 400; ++seed) {
        SharedRandom::Seed(seed);
        const int r = SharedRandom::Next(0, 100);
        // Seeding again rewinds the generator, so SelectItem, whose weights total 100, draws the
        // same r that was just read.
        SharedRandom::Seed(seed);
        const std::string pick = RandomByPercent::SelectItem(items, weights);
        const std::string expected = r < 10 ? "a" : r < 30 ? "b" : "c";
        ASSERT_EQ(pick, expected) << "r = " << r;
        // "a", "b" and "c" become 0, 1 and 2. The counts show afterwards that the 400 seeds
        // reached all three bands, so none went unchecked.
        ++seen[expected[0] - 'a'];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(RandomByPercentTest, PicksFollowTheWeights)
{
    SharedRandom::Seed(12345);
    const std::vector<int> items{0, 1, 2, 3};
    const std::vector<int> weights{5, 15, 30, 50};  // need not sum to 100, but here they do
    // With this many draws the standard deviation of a share is at most about 0.0011, so a
    // tolerance of 0.01 leaves ample room and still catches a share that is off by a few percent.
    constexpr int DRAWS = 200000;
    int counts[4] = {};
    // The items are their own indexes, so a pick can be counted directly.
    for (int i = 0; i < DRAWS; ++i) ++counts[RandomByPercent::SelectItem(items, weights)];
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(static_cast<double>(counts[i]) / DRAWS, weights[static_cast<std::size_t>(i)] / 100.0, 0.01) << i;
}

TEST_F(RandomByPercentTest, EdgeCasesOfWeightsAndCounts)
{
    struct Case {
        const char* what;
        std::vector<int> items;
        std::vector<int> weights;
        int expected;  // every draw; 0 is the default for ints
        // Whether the pick takes a number from the shared generator.
        bool draws;
    };
    // Lists of unequal length are refused as a whole rather than cut to the shorter one. With -10
    // and 3 a plain sum would be -7, yet the second item must still be picked. A single item costs
    // a draw even though its result is certain.
    const Case cases[] = {
        {"zero then five", {7, 8}, {0, 5}, 8, true},
        {"five then zero", {7, 8}, {5, 0}, 7, true},
        {"all zero", {7, 8}, {0, 0}, 0, false},
        {"single", {9}, {3}, 9, true},
        {"empty", {}, {}, 0, false},
        {"more items than chances", {1, 2, 3}, {50, 50}, 0, false},
        {"more chances than items", {1, 2}, {50, 50, 1}, 0, false},
        {"negative weight is never picked", {4, 5}, {-10, 3}, 5, true},
        {"only negative weights", {4, 5}, {-10, -3}, 0, false},
    };
    for (const Case& c : cases) {
        for (int seed = 0; seed < 50; ++seed) {
            SharedRandom::Seed(seed);
            const int first = NextShared();
            SharedRandom::Seed(seed);
            EXPECT_EQ(RandomByPercent::SelectItem(c.items, c.weights), c.expected) << c.what;
            // After the same seed an untouched generator repeats first; if SelectItem drew, this
            // is a later number of the sequence and differs.
            const bool drew = NextShared() != first;
            EXPECT_EQ(drew, c.draws) << c.what;
        }
    }
}

TEST_F(RandomByPercentTest, PairsAndArraysPickLikeLists)
{
    const std::vector<std::pair<const char*, int>> pairs{{"x", 1}, {"y", 2}, {"z", 3}};
    const std::vector<const char*> items{"x", "y", "z"};
    const std::array<const char*, 3> itemArray{"x", "y", "z"};
    const std::array<int, 3> chanceArray{1, 2, 3};
    for (int seed = 0; seed < 100; ++seed) {
        // Each form starts from the same seed, so equal picks mean that lists, pairs and arrays
        // lay out the same bands for the weights 1, 2 and 3.
        SharedRandom::Seed(seed);
        const char* fromList = RandomByPercent::SelectItem(items, std::vector<int>{1, 2, 3});
        SharedRandom::Seed(seed);
        const char* fromPairs = RandomByPercent::SelectItem(pairs);
        SharedRandom::Seed(seed);
        const char* fromArrays = RandomByPercent::SelectItem(itemArray, chanceArray);
        ASSERT_EQ(fromPairs, fromList);
        ASSERT_EQ(fromArrays, fromList);
    }
    // nullptr is the default of a pointer type: an empty list and a zero total both end there.
    EXPECT_EQ(RandomByPercent::SelectItem(std::vector<std::pair<const char*, int>>{}), nullptr);
    EXPECT_EQ(RandomByPercent::SelectItem(std::vector<std::pair<const char*, int>>{{"x", 0}}), nullptr);
}

TEST_F(RandomByPercentTest, WeightsSummingPastTheIntRangeStillPickByWeight)
{
    SharedRandom::Seed(7);
    const std::vector<int> items{1, 2, 3};
    // The total is 4294967294, about twice what an int holds, so it must not be summed in an int.
    // The items are 1 to 3, so counts[0] would catch a default result and counts[3] the item of
    // weight zero.
    const std::vector<int> weights{INT_MAX, INT_MAX, 0};
    int counts[4] = {};
    for (int i = 0; i < 20000; ++i) ++counts[RandomByPercent::SelectItem(items, weights)];
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[3], 0);
    EXPECT_NEAR(counts[1] / 20000.0, 0.5, 0.02);
}

TEST_F(RandomByPercentTest, ASeededRunRepeats)
{
    const std::vector<int> items{1, 2, 3, 4, 5};
    const std::vector<int> weights{1, 1, 1, 1, 1};
    std::vector<int> first, second;
    SharedRandom::Seed(99);
    for (int i = 0; i < 50; ++i) first.push_back(RandomByPercent::SelectItem(items, weights));
    // The same 50 picks in the same order are possible only if a pick takes its randomness from
    // the seeded generator alone.
    SharedRandom::Seed(99);
    for (int i = 0; i < 50; ++i) second.push_back(RandomByPercent::SelectItem(items, weights));
    EXPECT_EQ(first, second);
}
