#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "battle/characters/SpriteSkeleton.h"
#include "battle/combat/CharacterAttack.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
// The hero stands at x -300 with the first test weapon (10 damage, 0.5 s between shots, 0.2 s held).
class CharacterAttackTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        MakeCombatFlow();
    }
    CharacterMaster& Hero()
    {
        CharacterMaster& hero = SpawnHero(Vector3(-300, 0, 0));
        attack = hero.GetComponent<CharacterAttack>();
        log.Watch(hero);
        return hero;
    }
    int Shots() const { return log.Count("add shoot 2"); }

    CharacterAttack* attack = nullptr;
    HubLog log;
};
} // namespace

TEST_F(CharacterAttackTest, WithNoEnemyOnScreenNothingIsShotTheButtonIsOffAndManualFireStops)
{
    Hero();
    Enemy(Vector3(5000, 0, 0));  // never seen, so not yet a target
    Step();
    Panel()->ShootDownHandler();
    EXPECT_TRUE(attack->IsShootingManually());
    Seconds(1.5f);
    EXPECT_EQ(attack->Target(), nullptr);
    EXPECT_FALSE(attack->IsShootingManually());
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Button()->IsActive());
    EXPECT_EQ(Shots(), 0);
    EXPECT_EQ(pooler->poolContainer()->childCount(), 0);
}

TEST_F(CharacterAttackTest, TheNearestEnemyIsShotAtTheNormalRateAndEachBulletDealsTheWeaponsDamage)
{
    Hero();
    Enemy(Vector3(300, 0, 0));
    CharacterMaster& near = Enemy(Vector3(100, 0, 0));
    // Shots near 0.5, 1.0 and 1.5 s; each bullet needs about 0.3 s to cross to the slime.
    Seconds(2.2f);
    EXPECT_EQ(attack->Target(), &near);
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(Button()->IsActive());
    EXPECT_EQ(Shots(), 4);
    EXPECT_EQ(Hits(), "1:10 1:10 1:10");
}

TEST_F(CharacterAttackTest, HoldingTheButtonFiresFasterOnlyWhileThereIsEnergy)
{
    struct Case {
        int baseEnergy;
        bool held;
        int shots;  // in 2.9 s
    };
    for (const Case c : {Case{100, true, 14}, Case{100, false, 5}, Case{0, true, 5}}) {
        SCOPED_TRACE(std::to_string(c.baseEnergy) + (c.held ? " held" : " free"));
        AssetRegistry::Find<CharacterData>("Hero")->baseEnergy = c.baseEnergy;
        CharacterMaster& hero = Hero();
        CharacterMaster& slime = Enemy(Vector3(200, 0, 0));
        Step();
        if (c.held) Panel()->ShootDownHandler();
        log.lines.clear();
        Seconds(2.9f);
        // A frame more or less between shots is the clock's business, not the rate's.
        EXPECT_NEAR(Shots(), c.shots, 1);
        if (c.held) Panel()->ShootUpHandler();
        Destroy(hero.gameObject());
        Destroy(slime.gameObject());
        battleMaster->Enemies().clear();
        Step();
    }
}

TEST_F(CharacterAttackTest, AFarTargetIsAimedAtThroughAPointOneUnitFromTheShotPointANearOneDirectly)
{
    CharacterMaster& hero = Hero();
    // A still rig keeps the hand where the aim was computed from.
    hero.model->gameObject().GetComponent<SpriteSkeleton>()->SetEnabled(false);
    Step();
    const Vector3 hand = attack->handTransform->position();
    const Vector3 shotPoint = hand + Vector3(50 * 0.24f, 0, 0);  // the muzzle offset read at 0.4 × 0.6

    CharacterMaster& far = Enemy(Vector3(200, 0, 0));
    Step(2);
    ASSERT_EQ(attack->Target(), &far);
    const Vector3 toFar = Vector3(200, 1, 0) - shotPoint;  // the slime's aim offset is (0, 1)
    const Vector3 expected = shotPoint + toFar.normalized();
    EXPECT_NEAR(attack->aimTarget->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(attack->aimTarget->position().y, expected.y, 1e-3f);

    // Level with the shot point: no room to turn the arm, the aim goes onto the target itself.
    far.transform().SetPosition(Vector3(shotPoint.x + 0.5f, -40, 0));
    Step();
    EXPECT_NEAR(attack->aimTarget->position().x, shotPoint.x + 0.5f, 1e-3f);
    EXPECT_NEAR(attack->aimTarget->position().y, -39.0f, 1e-3f);
}

TEST_F(CharacterAttackTest, TheNextTargetIsTheNearestLivingSeenEnemyAndTheEarlierOneOnATie)
{
    CharacterMaster& hero = Hero();
    CharacterMaster& above = Enemy(Vector3(-200, 100, 0));
    CharacterMaster& below = Enemy(Vector3(-200, -100, 0));
    CharacterMaster& dead = Enemy(Vector3(-290, 0, 0));
    CharacterMaster& unseen = Enemy(Vector3(-300, 1200, 0));
    Step();
    dead.CallEventDie();
    const Vector3 from = hero.transform().position();
    std::vector<Ref<CharacterMaster>> enemies = battleMaster->Enemies();
    EXPECT_EQ(CharacterAttack::GetNextTarget(enemies, from), &above);
    std::swap(enemies[0], enemies[1]);
    EXPECT_EQ(CharacterAttack::GetNextTarget(enemies, from), &below);
    Destroy(below.gameObject());
    Destroy(above.gameObject());
    EXPECT_EQ(CharacterAttack::GetNextTarget(enemies, from), nullptr);  // only the dead and the unseen are left
    EXPECT_FALSE(unseen.CanBeAttacked());
    EXPECT_EQ(CharacterAttack::GetNextTarget({}, from), nullptr);
}

TEST_F(CharacterAttackTest, ABulletLandsOnItsVictimEvenIfItDiedInFlightWithTheDamageOfTheWeaponHeldThen)
{
    CharacterMaster& hero = Hero();
    CharacterMaster& slime = Enemy(Vector3(300, 0, 0));
    while (Shots() == 0 && Time::time() < 2) Step();
    ASSERT_EQ(Shots(), 1);
    slime.CallEventDie();
    hero.CallEventChangeWeapon(library->weapons[2]);
    Seconds(0.6f);
    EXPECT_EQ(Hits(), "0:30");
    // The dead slime is no target, and nothing else is left to shoot at.
    EXPECT_EQ(Shots(), 1);
    EXPECT_FALSE(Button()->IsActive());
}

TEST_F(CharacterAttackTest, DeathStopsTheShootingResurrectionResumesItAndAStageEndDropsManualFire)
{
    CharacterMaster& hero = Hero();
    Enemy(Vector3(200, 0, 0));
    Step();
    hero.CallEventStopAttack();
    EXPECT_FALSE(attack->IsAttacking());
    Seconds(1.5f);
    EXPECT_EQ(Shots(), 0);

    hero.CallEventStartAttack();
    EXPECT_TRUE(attack->IsAttacking());
    EXPECT_EQ(log.Count("add aim 3"), 2);  // once equipped on the first frame, once taken up again
    Seconds(1.1f);
    EXPECT_GE(Shots(), 2);

    Panel()->ShootDownHandler();
    EXPECT_TRUE(attack->IsShootingManually());
    battleMaster->CallEventStageCompleted();
    EXPECT_FALSE(attack->IsShootingManually());
}

TEST_F(CharacterAttackTest, AnEnemyWalkingInIsShotDownAndTheButtonGoesOffWhenNoneIsLeft)
{
    AssetRegistry::Find<CharacterData>("EnemySlime")->baseHealth = 20;
    Hero();
    CharacterMaster& slime = Enemy(Vector3(500, 0, 0));
    SceneObject& heroSpot = SceneObject::Create("HeroSpot");
    heroSpot.transform().SetPosition(Vector3(-300, 0, 0));
    slime.CallEventMoveTo(&heroSpot.transform());
    const Ref<CharacterMaster> body(&slime);
    Seconds(1.5f);
    EXPECT_TRUE(slime.IsDead());
    EXPECT_EQ(Hits(), "0:10 0:10");
    EXPECT_FALSE(Button()->IsActive());
    Seconds(1.0f);
    EXPECT_FALSE(body);  // the body is gone a second after its death
    EXPECT_EQ(Shots(), 2);
}

TEST_F(CharacterAttackTest, ABulletKeepsItsOwnScaleThroughAScaledAndTurnedHandShotAfterShot)
{
    Hero();
    Transform* hand = attack->handTransform.Get();
    ASSERT_NE(hand, nullptr);
    // A hand squashed by its animation: its scale must not rub off on the bullets it places.
    hand->SetLocalScale(Vector3(1.25f, 0.8f, 1));
    hand->SetLocalRotation(Quaternion::Euler(0, 0, 20));
    Enemy(Vector3(100, 0, 0));
    Seconds(6);
    ASSERT_GE(Shots(), 10);
    const Transform& pool = *pooler->poolContainer();
    ASSERT_GT(pool.childCount(), 0);
    ASSERT_LT(pool.childCount(), Shots()) << "the pool hands the same bullets out again";
    for (int i = 0; i < pool.childCount(); ++i) {
        const Vector3 s = pool.GetChild(i)->lossyScale();
        EXPECT_NEAR(s.x, 1, 1e-4f) << "bullet " << i;
        EXPECT_NEAR(s.y, 1, 1e-4f) << "bullet " << i;
    }
}
