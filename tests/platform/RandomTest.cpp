/*
 * Checks the raw Xoshiro128 generator and the two seeded streams, Random and SharedRandom, for
 * repeatable output, range limits and even spread. The tests start from fixed seeds or a fixed
 * state, so the statistical checks see the same draws on each run. Two helpers record a mixed run
 * of draws as a vector, and comparing such vectors shows whether a stream was replayed or
 * disturbed. The fixture resets Context around the tests of the two streams, so none inherits a
 * position from another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/Context.h"
#include "platform/Random.h"
#include "platform/Xoshiro128.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Context::Reset(); }
    void TearDown() override { Context::Reset(); }
};

// Mixes three kinds of draw, 30 values in all, so a replay must match in each kind and in their
// order. An int or float converts to double without loss, so comparing two vectors is exact.
std::vector<double> EngineSequence()
{
    std::vector<double> out;
    for (int i = 0; i < 10; ++i) {
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::value());
    }
    return out;
}

std::vector<double> SharedSequence()
{
    std::vector<double> out;
    for (int i = 0; i < 10; ++i) {
        out.push_back(SharedRandom::Next());
        out.push_back(SharedRandom::Next(3, 300));
        out.push_back(SharedRandom::NextDouble());
    }
    return out;
}

} // namespace

TEST(Xoshiro128, MatchesThePublishedOutput)
{
    // The first value can be followed by hand: the second state word 2 times 5 is 10, rotated left
    // by 7 bits is 1280, and times 9 is 11520.
    auto g = Xoshiro128::FromState(1, 2, 3, 4);
    const std::uint32_t expected[] = {11520u, 0u, 5927040u, 70819200u, 2031721883u, 1637235492u};
    for (std::uint32_t e : expected) EXPECT_EQ(g.Next(), e);
}

TEST_F(RandomTest, SeededRunsReplayExactly)
{
    Random::InitState(42);
    SharedRandom::Seed(7);
    const auto engine = EngineSequence();
    const auto shared = SharedSequence();

    // The reset discards the advanced streams, so only the seeds can bring the same values back.
    Context::Reset();
    Random::InitState(42);
    SharedRandom::Seed(7);
    EXPECT_EQ(EngineSequence(), engine);
    EXPECT_EQ(SharedSequence(), shared);

    Random::InitState(43);
    EXPECT_NE(EngineSequence(), engine);
}

TEST_F(RandomTest, TheTwoGeneratorsAreIndependent)
{
    SharedRandom::Seed(7);
    const auto undisturbed = SharedSequence();
    SharedRandom::Seed(7);
    Random::InitState(1);
    // If the streams shared any state, these 50 draws would shift the shared sequence.
    for (int i = 0; i < 50; ++i) Random::Range(0, 10);
    EXPECT_EQ(SharedSequence(), undisturbed);
}

TEST_F(RandomTest, IntegerRangeEdges)
{
    Random::InitState(3);
    struct Case {
        int min, max, expected;
    } fixed[] = {
        {5, 5, 5}, {5, 4, 5}, {5, 6, 5}, {INT_MAX - 1, INT_MAX, INT_MAX - 1}, {INT_MIN, INT_MIN + 1, INT_MIN},
        {INT_MAX, INT_MIN, INT_MAX},
    };
    // The upper bound is excluded, so (5, 6) can give only 5. An empty or reversed range returns
    // min, as (5, 4) does with 5.
    for (const auto& c : fixed) {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(c.min, c.max), c.expected) << c.min << " " << c.max;
    }

    bool seen[3] = {};
    for (int i = 0; i < 1000; ++i) {
        const int r = Random::Range(-3, 0);
        ASSERT_GE(r, -3);
        ASSERT_LE(r, -1);
        // Shifting by 3 maps the results -3, -2 and -1 to slots 0, 1 and 2.
        seen[r + 3] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);

    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, too large for an int, so computing it in signed
        // arithmetic would overflow. Seeing both signs shows that the range was not cut short.
        const int r = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
        (r < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, FloatRangeIncludesBothEndsInEitherOrder)
{
    Random::InitState(5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
    // Both start outside 0 to 1, so the first draw replaces them.
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 20000; ++i) {
        const float r = Random::Range(3.0f, 1.0f);
        ASSERT_GE(r, 1.0f);
        ASSERT_LE(r, 3.0f);
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // Neither bound is exact in binary, so scaling a draw into the range could round just past
        // an end.
        const float tight = Random::Range(0.1f, 0.3f);
        ASSERT_GE(tight, 0.1f);
        ASSERT_LE(tight, 0.3f);
    }
    // Among 20000 even draws the smallest is expected near 1 / 20000 = 0.00005, which leaves this
    // limit a wide margin.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST_F(RandomTest, DrawsAreEvenlySpread)
{
    Random::InitState(11);
    SharedRandom::Seed(11);
    constexpr int DRAWS = 100000;
    int engine[10] = {}, shared[10] = {};
    double sumValue = 0.0, sumDouble = 0.0;
    for (int i = 0; i < DRAWS; ++i) {
        // The draw is used directly as an index, so it has to stay within 0 to 9.
        ++engine[Random::Range(0, 10)];
        ++shared[SharedRandom::Next(10)];
        sumValue += Random::value();
        const double d = SharedRandom::NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        sumDouble += d;
    }
    // Each bucket expects 10000 with a standard deviation near 95.
    for (int b = 0; b < 10; ++b) {
        // A margin of 500 is more than five standard deviations.
        EXPECT_NEAR(engine[b], DRAWS / 10, 500) << b;
        EXPECT_NEAR(shared[b], DRAWS / 10, 500) << b;
    }
    // The mean of 100000 uniform draws has a standard deviation near 0.0009, so 0.01 is a loose
    // limit.
    EXPECT_NEAR(sumValue / DRAWS, 0.5, 0.01);
    EXPECT_NEAR(sumDouble / DRAWS, 0.5, 0.01);
}

TEST_F(RandomTest, InsideUnitCircleFillsTheDisc)
{
    Random::InitState(9);
    constexpr int DRAWS = 20000;
    int inner = 0;
    double sumX = 0.0, sumY = 0.0;
    for (int i = 0; i < DRAWS; ++i) {
        const auto p = Random::insideUnitCircle();
        const float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f);
        // Compares squared lengths: 0.25 stands for a radius of 0.5. Choosing the radius evenly
        // would put half the points here instead of a quarter.
        if (r2 < 0.25f) ++inner;
        sumX += p.x;
        sumY += p.y;
    }
    // A uniform disc puts a quarter of its points within half the radius.
    EXPECT_NEAR(static_cast<double>(inner) / DRAWS, 0.25, 0.02);
    EXPECT_NEAR(sumX / DRAWS, 0.0, 0.02);
    EXPECT_NEAR(sumY / DRAWS, 0.0, 0.02);
}

TEST_F(RandomTest, SharedRandomRangeEdges)
{
    SharedRandom::Seed(1);
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing.
        int (*draw)();
        int expected;
    } fixed[] = {
        {"Next(0)", [] { return SharedRandom::Next(0); }, 0},
        {"Next(-5)", [] { return SharedRandom::Next(-5); }, 0},
        {"Next(1)", [] { return SharedRandom::Next(1); }, 0},
        {"Next(4, 4)", [] { return SharedRandom::Next(4, 4); }, 4},
        {"Next(4, 2)", [] { return SharedRandom::Next(4, 2); }, 4},
        {"Next(-1, 0)", [] { return SharedRandom::Next(-1, 0); }, -1},
    };
    // A bound of zero or less gives 0, and an empty or reversed range gives its lower bound.
    for (const auto& c : fixed) {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(c.draw(), c.expected) << c.name;
    }
    for (int i = 0; i < 1000; ++i) {
        const int n = SharedRandom::Next();
        ASSERT_GE(n, 0);
        // Without arguments the largest int is excluded as well.
        ASSERT_LT(n, INT_MAX);
        const int r = SharedRandom::Next(0, 100);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 100);
    }
}
