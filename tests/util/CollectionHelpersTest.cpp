/*
 * Checks the random pickers, shuffles, pops and swaps for lists and arrays, along with swipe
 * directions and identifier formats. The random tests draw many times and look at which values
 * came out and how often; they depend on the seed set in SetUp, which makes the draws repeatable.
 * Several helpers look alike but keep different rules, above all the two kinds of shuffle and the
 * two kinds of integer range, so the tests pin down each one separately. Bad indices and empty
 * lists must give a default value and leave the data alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/Random.h"
#include "util/ArrayEx.h"
#include "util/ArrayExtensions.h"
#include "util/CommonExtensions.h"
#include "util/KeshRandom.h"
#include "util/ListExtension.h"

namespace {

// Every test starts from a reset context and the same seed, so the counts checked against a
// tolerance do not vary from run to run.
class CollectionHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        Random::InitState(2024);
    }
    void TearDown() override { Context::Reset(); }
};

// Calls aDraw aDraws times and counts each result. The size of the map is the number of different
// values seen, and its first and last keys are the lowest and highest draw.
template <class F>
std::map<int, int> Histogram(int aDraws, F aDraw)
{
    std::map<int, int> h;
    for (int i = 0; i < aDraws; ++i) ++h[aDraw()];
    return h;
}

} // namespace

TEST_F(CollectionHelpersTest, UniformPicksCanReturnEveryElement)
{
    const std::vector<int> two{10, 20};
    const std::vector<int> three{1, 2, 3};
    EXPECT_EQ(Histogram(1000, [&] { return CommonExtensions::GetRandom(two); }).size(), 2u);
    // Every element, the last included, comes out of the list pickers as well.
    const auto list = Histogram(3000, [&] { return ListExtension::GetRandom(three); });
    ASSERT_EQ(list.size(), 3u);
    // 3000 draws over three elements give 1000 each on average, with a standard deviation of about
    // 26, so 120 leaves more than four deviations of room.
    for (const auto& [value, count] : list) EXPECT_NEAR(count, 1000, 120) << value;
    EXPECT_EQ(Histogram(200, [&] { return ArrayEx::GetRandom(two); }).size(), 2u);

    // An empty list has nothing to pick, so the result is the default of the element type: 0 for
    // int, null for a pointer.
    EXPECT_EQ(CommonExtensions::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(CommonExtensions::GetRandom(std::vector<const char*>{}), nullptr);
    EXPECT_EQ(ListExtension::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(ListExtension::GetRandom(std::vector<int>{42}), 42);
}

TEST_F(CollectionHelpersTest, PopRandomRemovesWhatItReturns)
{
    std::vector<int> items{1, 2, 3, 4, 5};
    std::set<int> popped;
    while (!items.empty()) {
        const std::size_t before = items.size();
        const int value = ListExtension::PopRandom(items);
        EXPECT_EQ(items.size(), before - 1);
        // The elements are all different, so once a value is popped no copy of it may remain.
        EXPECT_EQ(std::count(items.begin(), items.end(), value), 0);
        popped.insert(value);
    }
    EXPECT_EQ(popped, (std::set<int>{1, 2, 3, 4, 5}));
    // The loop has emptied the list, and popping again gives the default.
    EXPECT_EQ(ListExtension::PopRandom(items), 0);
}

TEST_F(CollectionHelpersTest, RangeDraws)
{
    // Both ends are included: 2 to 4 gives three different values.
    const auto ints = Histogram(3000, [] { return CommonExtensions::GetRandom(Vector2Int(2, 4)); });
    EXPECT_EQ(ints.size(), 3u);
    EXPECT_EQ(ints.begin()->first, 2);
    EXPECT_EQ(ints.rbegin()->first, 4);
    EXPECT_EQ(CommonExtensions::GetRandom(Vector2Int(5, 5)), 5);
    // The top end is the largest int. Working out an exclusive bound as maximum plus one in int
    // would overflow here.
    EXPECT_GE(CommonExtensions::GetRandom(Vector2Int(INT_MAX - 1, INT_MAX)), INT_MAX - 1);

    for (int i = 0; i < 500; ++i) {
        const float f = CommonExtensions::GetRandom(Vector2(-1.5f, 2.5f));
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        const float k = KeshRandom::Range(Vector2(3.0f, 4.0f));
        ASSERT_GE(k, 3.0f);
        ASSERT_LE(k, 4.0f);
    }

    // Rounding a [0, 1] value: the two ends get half the weight of the middle.
    const auto rounded = Histogram(40000, [] { return KeshRandom::Range(0, 2); });
    ASSERT_EQ(rounded.size(), 3u);
    // For 0 to 2, a draw below 0.25 scales to less than 0.5 and rounds to 0, a draw between 0.25
    // and 0.75 rounds to 1, and the rest to 2. That gives shares of 0.25, 0.50 and 0.25.
    EXPECT_NEAR(rounded.at(0) / 40000.0, 0.25, 0.015);
    EXPECT_NEAR(rounded.at(1) / 40000.0, 0.50, 0.015);
    EXPECT_NEAR(rounded.at(2) / 40000.0, 0.25, 0.015);
    EXPECT_EQ(KeshRandom::Range(7, 7), 7);
    // The distance between these ends does not fit in an int, so the range cannot be computed as
    // an int difference.
    const int wide = KeshRandom::Range(INT_MIN, INT_MAX);
    EXPECT_GE(wide, INT_MIN);
    EXPECT_LE(wide, INT_MAX);
}

TEST_F(CollectionHelpersTest, UniformShuffleKeepsTheElementsAndReachesEveryOrder)
{
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v{1, 2, 3};
        CommonExtensions::Shuffle(v);
        orders.insert(v);
    }
    // Three elements have 3! = 6 orders, and a uniform shuffle must reach all of them, the
    // unchanged order included.
    EXPECT_EQ(orders.size(), 6u);

    const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> copy = CommonExtensions::ShuffledCopy(source);
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), source.begin()));
}

// Unlike the uniform shuffle, this one always joins all elements into a single cycle, so no
// element stays where it was. Code that needs every order to be possible cannot use it.
TEST_F(CollectionHelpersTest, CyclicShuffleMovesEveryElementInOneCycle)
{
    std::set<std::vector<char>> orders;
    for (int i = 0; i < 300; ++i) {
        std::vector<char> v{'a', 'b', 'c'};
        ListExtension::Shuffle(v);
        orders.insert(v);
    }
    // Of the six orders of three elements, only these two move every element.
    EXPECT_EQ(orders, (std::set<std::vector<char>>{{'b', 'c', 'a'}, {'c', 'a', 'b'}}));

    std::vector<int> two{1, 2};
    // Two elements have just one such cycle, the swap, so the result is the same on every call.
    ArrayEx::Shuffle(two);
    EXPECT_EQ(two, (std::vector<int>{2, 1}));

    for (int round = 0; round < 50; ++round) {
        std::vector<int> v(9);
        // Position and value start out equal, so after the shuffle the list can be read as a map
        // from each position to the next.
        for (int i = 0; i < 9; ++i) v[static_cast<std::size_t>(i)] = i;
        ListExtension::Shuffle(v);
        // Following position -> value from 0 must visit all nine before it returns.
        int at = 0, steps = 0;
        // A shorter cycle would come back to 0 early and leave steps below 9. The limit on steps
        // ends the walk if 0 does not turn up in time.
        do {
            at = v[static_cast<std::size_t>(at)];
            ++steps;
        } while (at != 0 && steps <= 9);
        EXPECT_EQ(steps, 9);
    }
}

TEST_F(CollectionHelpersTest, FirstLastPopsAndSwapGuardTheirIndices)
{
    std::vector<int> v{1, 2, 3, 4};
    EXPECT_EQ(ListExtension::First(v), 1);
    EXPECT_EQ(ListExtension::Last(v), 4);
    // -1 and 4 lie just outside the four elements: the pop returns 0 and removes nothing.
    EXPECT_EQ(ArrayEx::Pop(v, -1), 0);
    EXPECT_EQ(ArrayEx::Pop(v, 4), 0);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4}));
    // Taking index 1 leaves {1, 3, 4}; taking the first and the last then leaves only the 3.
    EXPECT_EQ(ArrayEx::Pop(v, 1), 2);
    EXPECT_EQ(ListExtension::PopFirst(v), 1);
    EXPECT_EQ(ListExtension::PopLast(v), 4);
    EXPECT_EQ(v, (std::vector<int>{3}));
    EXPECT_EQ(ArrayEx::PopLast(v), 3);
    EXPECT_EQ(ArrayEx::PopFirst(v), 0);
    EXPECT_EQ(ListExtension::First(v), 0);
    EXPECT_EQ(ArrayEx::Last(v), 0);

    struct SwapCase {
        int a, b;
        std::vector<int> expected;
    };
    // The order of the two indices does not matter, equal indices change nothing, and one bad
    // index is enough to cancel the swap.
    const SwapCase swaps[] = {
        {0, 2, {3, 2, 1}}, {2, 0, {3, 2, 1}}, {1, 1, {1, 2, 3}}, {0, 3, {1, 2, 3}}, {-1, 0, {1, 2, 3}}, {0, -1, {1, 2, 3}},
    };
    for (const auto& s : swaps) {
        std::vector<int> w{1, 2, 3};
        ArrayEx::Swap(w, s.a, s.b);
        EXPECT_EQ(w, s.expected) << s.a << "," << s.b;
    }

    std::vector<std::string> names{"a", "b"};
    std::vector<std::string> clone = ListExtension::Clone(names);
    clone[0] = "z";
    EXPECT_EQ(names[0], "a");
}

TEST_F(CollectionHelpersTest, ArrayContainsAddAndRemove)
{
    int a = 1, b = 1, c = 2;
    const std::vector<int*> objects{&a, &c};
    EXPECT_TRUE(ArrayEx::Contains(objects, &a));
    EXPECT_FALSE(ArrayEx::Contains(objects, &b));  // equal value, another object

    std::vector<int> v{1, 2, 3};
    ArrayEx::Add(v, 4);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4}));
    ArrayEx::RemoveAt(v, 1);
    EXPECT_EQ(v, (std::vector<int>{1, 3, 4}));
    // After the removal above the size is 3, so index 3 is one past the end and is ignored, as is
    // -1.
    ArrayEx::RemoveAt(v, 3);
    ArrayEx::RemoveAt(v, -1);
    EXPECT_EQ(v, (std::vector<int>{1, 3, 4}));

    const std::vector<int> counters{0, 3};
    // This Add returns a longer copy and leaves its argument alone, while ArrayEx::Add changes the
    // array in place. Dropping the result here would lose the new element.
    const std::vector<int> grown = ArrayExtensions::Add(counters, 1);
    EXPECT_EQ(grown, (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(counters, (std::vector<int>{0, 3}));
}

TEST_F(CollectionHelpersTest, SwipeDirections)
{
    struct Case {
        Vector2 swipe;
        float offset;
        SwipeDirection expected;
    };
    // The swipe is scaled to length 1 and the offset limits how far it may lean to the side. {5,
    // 0.1} leans only about 0.02 and counts as Right. {1, 1} leans 0.707, which is within 0.8 but
    // not within 0.5; at 0.8 both axes match and the order of the tests decides.
    const Case cases[] = {
        {{0, 1}, 0.5f, SwipeDirection::Up},
        {{0, -3}, 0.5f, SwipeDirection::Down},
        {{-2, 0}, 0.5f, SwipeDirection::Left},
        {{5, 0.1f}, 0.5f, SwipeDirection::Right},
        {{1, 1}, 0.5f, SwipeDirection::None},  // 0.707 each: outside both bands
        {{1, 1}, 0.8f, SwipeDirection::Up},    // up is tested first
        {{-1, -1}, 0.8f, SwipeDirection::Down},
        {{0, 0}, 0.5f, SwipeDirection::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonExtensions::GetSwipeDirection(c.swipe, c.offset), c.expected) << c.swipe.x << "," << c.swipe.y;

    // None and All name no single direction, so both give the zero vector.
    const std::pair<SwipeDirection, Vector2> vectors[] = {
        {SwipeDirection::Left, {-1, 0}}, {SwipeDirection::Right, {1, 0}}, {SwipeDirection::Up, {0, 1}},
        {SwipeDirection::Down, {0, -1}}, {SwipeDirection::None, {0, 0}},  {SwipeDirection::All, {0, 0}},
    };
    for (const auto& [direction, vector] : vectors) {
        const Vector2 v = CommonExtensions::GetVector(direction);
        EXPECT_EQ(v.x, vector.x);
        EXPECT_EQ(v.y, vector.y);
    }
}

TEST_F(CollectionHelpersTest, IdentifierShapes)
{
    // The fixed 4 marks a random (version 4) identifier, and the group after it must begin with 8,
    // 9, a or b for the standard variant.
    const std::regex standard("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string g1 = KeshRandom::GetGuidDefault();
    const std::string g2 = KeshRandom::GetGuidDefault();
    EXPECT_TRUE(std::regex_match(g1, standard)) << g1;
    EXPECT_NE(g1, g2);

    std::smatch m;
    // The match results point into this string, so it has to stay alive while the groups are read.
    const std::string t = KeshRandom::GetGuid();
    ASSERT_TRUE(std::regex_match(t, m, std::regex("([0-9]+)-([0-9]+)-([0-9]+)"))) << t;
    EXPECT_GT(std::stoll(m[1]), 1700000000LL);  // seconds since 1970: after 2023
    EXPECT_LE(std::stoi(m[2]), 1000000);
    EXPECT_LE(std::stoi(m[3]), 1000000);
}
