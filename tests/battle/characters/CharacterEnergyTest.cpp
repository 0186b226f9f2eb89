/*
 * Holds and releases the shoot button on the panel and follows the hero's energy and its bar over
 * time. Holding spends energy, letting go brings it back up to the capacity, and an emptied bar is
 * announced once per hold.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "battle/characters/CharacterEnergy.h"
#include "platform/ui/Image.h"

namespace {
// Energy 3, one unit per 0.5 s of rapid fire, one back per 1.5 s.
class CharacterEnergyTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        MakeHeroData();
        MakeFlow();
        hero = &SpawnHero();
        energy = hero->GetComponent<CharacterEnergy>();
        log.Watch(*hero);
        ASSERT_NE(Panel(), nullptr);
    }
    void Press() { Panel()->ShootDownHandler(); }
    void Release() { Panel()->ShootUpHandler(); }
    float Fill() const { return energy->progressBar->fillAmount; }

    CharacterMaster* hero = nullptr;
    CharacterEnergy* energy = nullptr;
    HubLog log;
};
} // namespace

TEST_F(CharacterEnergyTest, HoldingTheButtonSpendsOneUnitPerIntervalAndRunningOutIsToldOnce)
{
    EXPECT_EQ(hero->energy, 3);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    // Waits longer than the 0.5 s interval, so the first unit is due as soon as the button goes
    // down.
    Seconds(2.0f);
    Press();
    Step(1);
    EXPECT_EQ(hero->energy, 2);  // long after the last use, the first unit goes at once
    Seconds(0.5f);
    EXPECT_EQ(hero->energy, 1);
    Seconds(0.5f);
    EXPECT_EQ(hero->energy, 0);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    Seconds(3.0f);
    EXPECT_EQ(log.Count("out of energy"), 1);
    EXPECT_EQ(hero->energy, 0);  // nothing comes back while the button is held
}

TEST_F(CharacterEnergyTest, LettingGoRestoresEnergyUpToTheCapacityAndAFreshEmptyHoldIsToldAgain)
{
    Step(1);
    Press();
    Seconds(1.5f);
    ASSERT_EQ(hero->energy, 0);
    Seconds(0.2f);
    Release();
    Step(1);
    // The first unit is back on the first frame after the release; the next one takes the full 1.5
    // s.
    EXPECT_EQ(hero->energy, 1);
    Seconds(1.5f);
    EXPECT_EQ(hero->energy, 2);
    Seconds(10.0f);
    EXPECT_EQ(hero->energy, 3);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);

    Press();
    Seconds(2.0f);
    // Two seconds are enough to spend three units again, and this second empty hold adds one
    // message.
    EXPECT_EQ(log.Count("out of energy"), 2);
}

TEST_F(CharacterEnergyTest, AWonStageStopsTheRapidFireAndDeathHidesTheBarUntilResurrection)
{
    Step(1);
    Press();
    Step(1);
    // The button stays down, so the rapid fire has to be stopped by the event. Two more seconds of
    // spending would have emptied the bar.
    battleMaster->CallEventStageCompleted();
    Seconds(2.0f);
    EXPECT_GT(hero->energy, 1);  // no longer spending

    // The bar's parent object is what gets hidden, so its own active flag is the one to check.
    SceneObject* bar = energy->progressBar->gameObject().parent();
    hero->CallEventDamage(1000);
    EXPECT_FALSE(bar->activeSelf());
    const int before = hero->energy;
    hero->CallEventResurrect();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_EQ(hero->energy, before);  // resurrection does not refill it
}
