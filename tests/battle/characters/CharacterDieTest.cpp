#include <gtest/gtest.h>

#include "CharacterFixture.h"

namespace {
class CharacterDieTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        MakeHeroData();
        MakeSlimeData();
        MakeFlow();
        listening += manager->EventStageFailed.Connect([this] { ++stageFailed; });
    }
    int stageFailed = 0;
    Subscriptions listening;
};
} // namespace

TEST_F(CharacterDieTest, DyingStopsTheAttackClearsTheUpperTracksAndPlaysTheDeathOnce)
{
    CharacterMaster& slime = SpawnSlime();
    slime.CallEventSetLevel(1);
    HubLog log;
    log.Watch(slime);
    slime.CallEventDie();
    // This subscriber came after the character's own components, so their reactions are written first: the
    // blows stop into the idle pose, which the death then replaces.
    EXPECT_EQ(log.Joined(), "play idle loop, stop attack, remove 1, remove 2, remove 3, play death once, die");
    EXPECT_EQ(stageFailed, 0);
}

TEST_F(CharacterDieTest, AnEnemysBodyIsRemovedOneSecondAfterItsDeathStarts)
{
    CharacterMaster& slime = SpawnSlime();
    Ref<SceneObject> body(&slime.gameObject());
    slime.CallEventSetLevel(1);
    slime.CallEventDamage(100);
    Seconds(0.95f);
    EXPECT_TRUE(body);
    Seconds(0.1f);
    EXPECT_FALSE(body);
}

TEST_F(CharacterDieTest, TheHerosDeathFailsTheStageAndTheHeroStays)
{
    CharacterMaster& hero = SpawnHero();
    Ref<SceneObject> body(&hero.gameObject());
    Step(1);
    hero.CallEventDamage(1000);
    hero.CallEventDamage(1000);  // a second hit on the body fails nothing more
    EXPECT_EQ(stageFailed, 1);
    Seconds(3.0f);
    EXPECT_TRUE(body);
    EXPECT_TRUE(hero.IsDead());
}
