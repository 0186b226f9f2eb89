/*
 * Checks when a dying slime drops a chest. The random draw is made predictable by searching for
 * seeds whose first draw is a known number, and drops are counted through the manager's chest
 * event.
 */
#include <gtest/gtest.h>

#include <optional>

#include "CharacterFixture.h"

namespace {
class CharacterChestTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        data = &MakeSlimeData();
        MakeFlow();
        listening += manager->EventAddChest.Connect([this] { ++chests; });
    }
    // A seed whose first draw over 0..100 gives aDraw.
    static std::optional<std::uint32_t> SeedDrawing(int aDraw)
    {
        // Tries seeds in turn until one fits. The upper bound of Range is exclusive, so 101 makes
        // 100 a possible draw. The generator is left in the state of the last try, so callers seed
        // it again.
        for (std::uint32_t seed = 1; seed < 200000; ++seed) {
            Random::InitState(seed);
            if (Random::Range(0, 101) == aDraw) return seed;
        }
        return std::nullopt;
    }
    bool DropsWith(int aChance, std::uint32_t aSeed)
    {
        data->chestDropChance = aChance;
        CharacterMaster& slime = SpawnSlime();
        slime.CallEventSetLevel(1);
        const int before = chests;
        // Seeded after spawning and levelling, so that random numbers used there cannot take the
        // draw meant for the chest.
        Random::InitState(aSeed);
        slime.CallEventDamage(1000);
        return chests > before;
    }

    CharacterData* data = nullptr;
    int chests = 0;
    Subscriptions listening;
};
} // namespace

TEST_F(CharacterChestTest, TheChanceIsComparedWithADrawFromZeroToOneHundredInclusive)
{
    const auto zero = SeedDrawing(0), one = SeedDrawing(1), two = SeedDrawing(2), top = SeedDrawing(100);
    ASSERT_TRUE(zero && one && two && top);
    struct Case {
        int chance;
        std::uint32_t seed;
        bool drops;
    };
    // A chest drops when the draw is at most the chance, so 1 against 1 drops and 1 against 2 does
    // not.
    const Case cases[] = {
        {0, *zero, true},   // a chance of 0 still drops on a draw of 0
        {0, *one, false},
        {1, *one, true},
        {1, *two, false},
        {100, *top, true},
        {99, *top, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DropsWith(c.chance, c.seed), c.drops) << "chance " << c.chance << " seed " << c.seed;
}

TEST_F(CharacterChestTest, AHitOnABodyAlreadyAtZeroDrawsNoSecondChest)
{
    // A chance of 100 accepts any draw from 0 to 100, so a second roll would surely add a chest.
    data->chestDropChance = 100;
    CharacterMaster& slime = SpawnSlime();
    slime.CallEventSetLevel(1);
    slime.CallEventDamage(1000);
    slime.CallEventDamage(1000);
    slime.CallEventDamage(1000);
    EXPECT_EQ(chests, 1);
}
