/*
 * Checks how an enemy's attack clip turns into blows on its target. A slime is told to attack, and
 * each "Attack" event then either takes health from the hero or makes the border pulse. One test
 * lets the clip raise the events as time passes; the other raises them by hand to control their
 * spacing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CombatFixture.h"
#include "battle/characters/CharacterHealth.h"
#include "battle/combat/CharacterAttackAI.h"
#include "platform/Transform.h"

namespace {
// A slime with 7 damage at level 1 swinging through its rig's attack clip ("Attack" at 0.42 s of 0.8 s).
class CharacterAttackAITest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // The damage is set on the shared asset before the slime is spawned and given its level.
        AssetRegistry::Find<CharacterData>("EnemySlime")->baseDamage = 7;
        MakeCombatFlow();
        slime = &SpawnSlime(Vector3(100, 0, 0));
        slime->CallEventSetLevel(1);
        // Connected after the level is set, so the log starts without it.
        log.Watch(*slime);
    }

    CharacterMaster* slime = nullptr;
    HubLog log;
};
} // namespace

TEST_F(CharacterAttackAITest, EachAttackEventOfTheClipLandsOneBlowOnTheHeroUntilItDiesThenTheEnemyStandsIdle)
{
    CharacterMaster& hero = SpawnHero(Vector3(-100, 0, 0));
    Step();
    auto* health = hero.GetComponent<CharacterHealth>();
    const int full = health->Health();
    slime->CallEventAttack(&hero.gameObject());
    EXPECT_EQ(log.Joined(), "play attack loop, attack Hero");  // the log hears it after the slime's own components
    // The clip strikes at 0.42 s and, looping every 0.8 s, again at 1.22 s. The checks at 0.3, 0.5
    // and 1.3 s therefore see no blow, one and two.
    Seconds(0.3f);
    EXPECT_EQ(health->Health(), full);
    Seconds(0.2f);
    EXPECT_EQ(health->Health(), full - 7);
    Seconds(0.8f);
    EXPECT_EQ(health->Health(), full - 14);
    // Other clip events are no blows.
    slime->CallEventAnimationEvent("Death");
    EXPECT_EQ(health->Health(), full - 14);

    hero.CallEventDamage(health->Health());
    ASSERT_TRUE(hero.IsDead());
    log.lines.clear();
    // The third strike falls at 2.02 s, within this wait. It finds the hero dead, so the slime
    // goes idle and stops, and the log hears the clip event last.
    Seconds(0.8f);
    EXPECT_EQ(log.Joined(), "play idle loop, stop attack, event Attack");
    EXPECT_EQ(health->Health(), 0);
    Seconds(1.0f);
    EXPECT_EQ(log.Count("event Attack"), 1);  // idle raises no more blows
}

TEST_F(CharacterAttackAITest, ABlowOnTheBorderPulsesItByATenthAndHurtsNobody)
{
    SceneObject& border = SceneObject::Create("Border");
    border.transform().SetLocalScale(Vector3(2, 2, 1));
    // The hero is present so that damage landing on it by mistake would show in its health.
    CharacterMaster& hero = SpawnHero(Vector3(-100, 0, 0));
    Step();
    auto* health = hero.GetComponent<CharacterHealth>();
    const int full = health->Health();
    slime->CallEventAttack(&border);
    EXPECT_EQ(slime->GetComponent<CharacterAttackAI>()->Target(), &border);

    Transform& t = border.transform();
    float largest = 0, largestZ = 0;
    slime->CallEventAnimationEvent("Attack");
    // Sampling after every frame catches the peak wherever in the pulse it falls. The pulse adds
    // 0.1 to each axis checked: 2 becomes 2.1 and 1 becomes 1.1.
    for (int i = 0; i < 20; ++i) {
        Step();
        largest = std::max(largest, t.localScale().x);
        largestZ = std::max(largestZ, t.localScale().z);
    }
    EXPECT_NEAR(largest, 2.1f, 1e-4f);
    EXPECT_NEAR(largestZ, 1.1f, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 2.0f, 1e-4f);

    // Blows faster than the pulse never let the border creep bigger.
    largest = 0;
    // Each new blow comes three frames after the last. If a pulse took the already enlarged scale
    // as its base, the size would climb past 2.1.
    for (int i = 0; i < 5; ++i) {
        slime->CallEventAnimationEvent("Attack");
        Step(3);
        largest = std::max(largest, t.localScale().x);
    }
    EXPECT_GT(largest, 2.0f);
    EXPECT_LE(largest, 2.1f + 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(border.transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(health->Health(), full);
}
