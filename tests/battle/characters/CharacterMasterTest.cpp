/*
 * Checks the state a character's hub keeps for itself: level, death, active weapon and whether it
 * can be attacked. The first tests use a hub with no other character components, so what they see
 * is the hub's own doing. The later ones spawn full characters and step frames, since the hero's
 * first level and the check against the screen happen there.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "battle/WeaponData.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace {
class CharacterMasterTest : public CharacterTest {};
} // namespace

TEST_F(CharacterMasterTest, TheHubsOwnStateChangesAroundItsEventsInTheDocumentedOrder)
{
    Subscriptions listening;
    auto& obj = SceneObject::Create("Bare");
    CharacterMaster& m = obj.AddComponent<CharacterMaster>();
    auto& weapon = AssetRegistry::Create<WeaponData>("Club");
    std::vector<std::string> seen;
    // Each handler reads the hub while the event is being raised, which shows whether the state
    // changes before or after its subscribers run.
    listening += m.EventSetLevel.Connect([&](int aLevel) { seen.push_back("level " + std::to_string(aLevel) + " reads " + std::to_string(m.Level())); });
    listening += m.EventDie.Connect([&] { seen.push_back(std::string("die sees dead=") + (m.IsDead() ? "yes" : "no")); });
    listening += m.EventResurrect.Connect([&] { seen.push_back(std::string("resurrect sees dead=") + (m.IsDead() ? "yes" : "no")); });
    listening += m.EventChangeWeapon.Connect([&](const WeaponData* aWeapon) {
        seen.push_back(std::string("weapon ") + (aWeapon == m.ActiveWeaponData() ? "already set" : "not set"));
    });

    m.CallEventSetLevel(4);
    m.CallEventDie();
    // Kept now because the resurrection below clears the flag before the checks run.
    const bool deadAfterDie = m.IsDead();
    m.CallEventDie();
    m.CallEventResurrect();
    m.CallEventChangeWeapon(&weapon);

    // Level and weapon are stored before their events go out. The dead flag changes only after
    // them, so the first die still sees a living character and resurrect still sees a dead one.
    EXPECT_EQ(seen, (std::vector<std::string>{"level 4 reads 4", "die sees dead=no", "die sees dead=yes",
                                              "resurrect sees dead=yes", "weapon already set"}));
    EXPECT_TRUE(deadAfterDie);
    EXPECT_FALSE(m.IsDead());
    EXPECT_EQ(m.ActiveWeaponData(), &weapon);
    EXPECT_EQ(m.Level(), 4);
}

TEST_F(CharacterMasterTest, WithoutSubscribersTheOperationsStillKeepTheHubsState)
{
    auto& m = SceneObject::Create("Bare").AddComponent<CharacterMaster>();
    m.CallEventSetLevel(2);
    m.CallEventDie();
    EXPECT_EQ(m.Level(), 2);
    EXPECT_TRUE(m.IsDead());
    m.CallEventResurrect();
    EXPECT_FALSE(m.IsDead());
}

TEST_F(CharacterMasterTest, TheHeroTakesLevelOneOnItsFirstFrameAndAnEnemyWaitsForItsSpawner)
{
    Subscriptions listening;
    MakeHeroData();
    MakeSlimeData();
    MakeFlow();
    CharacterMaster& hero = SpawnHero();
    CharacterMaster& slime = SpawnSlime();
    std::vector<int> heroLevels;
    listening += hero.EventSetLevel.Connect([&](int aLevel) { heroLevels.push_back(aLevel); });
    EXPECT_EQ(hero.Level(), 0);
    // Three frames rather than one show that the hero takes its level once and not on every frame.
    Step(3);
    EXPECT_EQ(heroLevels, std::vector<int>{1});
    EXPECT_EQ(slime.Level(), 0);
}

TEST_F(CharacterMasterTest, ACharacterBecomesAttackableOnceSeenOnScreenAndStaysSo)
{
    MakeSlimeData();
    MakeFlow();
    // The camera sees 1920 units of height around the origin; well to the right is off screen.
    CharacterMaster& slime = SpawnSlime(Vector3(2000, 0, 0));
    Step(2);
    EXPECT_FALSE(slime.CanBeAttacked());
    // Only its front edge pokes into view: that is enough.
    const float halfWidthOfView = 960.0f * Screen::width() / Screen::height();
    // The centre is 80 units outside the view. The slime reaches 95 to each side, so 15 units of
    // it are visible.
    slime.transform().SetPosition(Vector3(halfWidthOfView + 80, 0, 0));
    Step(1);
    EXPECT_TRUE(slime.CanBeAttacked());
    slime.transform().SetPosition(Vector3(5000, 0, 0));
    Step(1);
    EXPECT_TRUE(slime.CanBeAttacked());
}
