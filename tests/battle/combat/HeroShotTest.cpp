// A shot's bullet leaves the muzzle placed, turned and ordered exactly as a trip through the hand would leave
// it (under the hand with the muzzle offset, turned towards the goal, back under its own parent with its world
// placement kept): compared bit for bit with that trip made on a twin, through turned and scaled parents.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CombatFixture.h"
#include "battle/CharacterData.h"
#include "battle/combat/Bullet.h"
#include "battle/combat/HeroShot.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"

namespace {
class HeroShotTest : public CombatTest {
protected:
    struct Rig {
        SceneObject* container = nullptr;
        Transform* hand = nullptr;
        Bullet* bullet = nullptr;
    };

    // A container of five bullets turned and scaled, the second about to fly; a hand two levels down a body.
    Rig MakeRig(const std::string& aName, bool aHandActive)
    {
        Rig rig;
        rig.container = &SceneObject::Create(aName + "Pool");
        Transform& pool = rig.container->transform();
        pool.SetLocalPosition(Vector3(15, -40, 0));
        pool.SetLocalRotation(Quaternion::Euler(0, 0, 12));
        pool.SetLocalScale(Vector3(1.5f, 0.75f, 1));
        for (int i = 0; i < 5; ++i) {
            SceneObject& b = SceneObject::Create(aName + "Bullet" + std::to_string(i), rig.container);
            Bullet& bullet = b.AddComponent<Bullet>();
            b.transform().SetLocalScale(Vector3(0.5f, 0.5f, 1));
            b.transform().SetLocalRotation(Quaternion::Euler(0, 0, 7.0f * static_cast<float>(i)));
            if (i == 1) rig.bullet = &bullet;
        }
        SceneObject& body = SceneObject::Create(aName + "Body");
        body.transform().SetLocalPosition(Vector3(-300, 20, 0));
        body.transform().SetLocalScale(Vector3(1.1f, 0.9f, 1));
        SceneObject& arm = SceneObject::Create("Arm", &body);
        arm.transform().SetLocalRotation(Quaternion::Euler(0, 0, -25));
        arm.transform().SetLocalPosition(Vector3(30, 10, 0));
        SceneObject& hand = SceneObject::Create("Hand", &arm);
        hand.transform().SetLocalScale(Vector3(1.25f, 0.8f, 1));
        hand.transform().SetLocalRotation(Quaternion::Euler(0, 0, 20));
        hand.transform().SetLocalPosition(Vector3(12, -4, 0));
        rig.hand = &hand.transform();
        if (!aHandActive) arm.SetActive(false);
        return rig;
    }

    // The trip itself, as a shot used to make it.
    static void Trip(Bullet& aBullet, Transform& aHand, const WeaponData& aWeapon, CharacterMaster& aVictim)
    {
        Transform& t = aBullet.transform();
        Transform* parent = t.parent();
        const Vector3 scale = t.localScale();
        t.SetParent(&aHand, false);
        t.SetLocalPosition(Vector3(aWeapon.shootPointOffset.x, aWeapon.shootPointOffset.y, 0));
        const Vector2 aim = aVictim.data ? aVictim.data->aimOffset : Vector2();
        const Vector3 goal = aVictim.transform().position() + Vector3(aim.x, aim.y, 0);
        const Vector3 from = t.position();
        if (goal.x != from.x || goal.y != from.y)
            t.SetRotation(Quaternion::Euler(0, 0, Mathf::Atan2(goal.y - from.y, goal.x - from.x) * Mathf::Rad2Deg));
        t.SetParent(parent, true);
        t.SetLocalScale(scale);
    }

    template <class T>
    static bool SameBits(const T& aA, const T& aB)
    {
        return std::memcmp(&aA, &aB, sizeof(T)) == 0;
    }

    void ExpectSame(const Rig& aShot, const Rig& aTrip, const std::string& aCase)
    {
        const Transform& a = aShot.bullet->transform();
        const Transform& b = aTrip.bullet->transform();
        EXPECT_TRUE(SameBits(a.localPosition(), b.localPosition())) << aCase << ": position " << a.localPosition().x << " vs " << b.localPosition().x;
        EXPECT_TRUE(SameBits(a.localRotation(), b.localRotation())) << aCase << ": rotation";
        EXPECT_TRUE(SameBits(a.localScale(), b.localScale())) << aCase << ": scale";
        EXPECT_EQ(a.parent(), &aShot.container->transform()) << aCase;
        ASSERT_EQ(aShot.container->childCount(), aTrip.container->childCount()) << aCase;
        for (int i = 0; i < aShot.container->childCount(); ++i)
            EXPECT_EQ(aShot.container->GetChild(i)->GetName().substr(4), aTrip.container->GetChild(i)->GetName().substr(4))
                << aCase << ": sibling " << i;
        EXPECT_TRUE(a.gameObject().activeInHierarchy()) << aCase;
        EXPECT_TRUE(aShot.bullet->IsFlying()) << aCase;
    }
};
} // namespace

TEST_F(HeroShotTest, TheBulletLeavesTheMuzzleAsATripThroughTheHandWouldLeaveIt)
{
    const WeaponData& weapon = *library->weapons[0];
    CharacterMaster& victim = SpawnSlime(Vector3(220, 75, 0));
    for (const bool handActive : {true, false}) {
        const std::string name = handActive ? "a hand in play" : "a hand switched off";
        const Rig shot = MakeRig("Shot", handActive);
        const Rig trip = MakeRig("Trip", handActive);
        HeroShot::Launch(*shot.bullet, *shot.hand, weapon, victim, Ref<CharacterMaster>(), Ref<AsyncPooler>());
        Trip(*trip.bullet, *trip.hand, weapon, victim);
        ExpectSame(shot, trip, name);
        // The next shot from the same pool: the bullet now last is launched again, then one from the front.
        HeroShot::Launch(*shot.bullet, *shot.hand, weapon, victim, Ref<CharacterMaster>(), Ref<AsyncPooler>());
        Trip(*trip.bullet, *trip.hand, weapon, victim);
        ExpectSame(shot, trip, name + ", launched again");
        Destroy(*shot.container);
        Destroy(*trip.container);
        Step();
    }
}

TEST_F(HeroShotTest, AVictimLevelWithTheMuzzleLeavesTheBulletTurnedAsItWasInTheHand)
{
    const WeaponData& weapon = *library->weapons[0];
    const Rig shot = MakeRig("Shot", true);
    const Rig trip = MakeRig("Trip", true);
    // Exactly where the bullet comes out, less the aim offset: nothing to turn towards.
    const Vector3 muzzle = shot.hand->TransformPoint(Vector3(weapon.shootPointOffset.x, weapon.shootPointOffset.y, 0));
    CharacterMaster& victim = SpawnSlime(Vector3::zero);
    const Vector2 aim = victim.data ? victim.data->aimOffset : Vector2();
    victim.transform().SetPosition(Vector3(muzzle.x - aim.x, muzzle.y - aim.y, 0));
    const Vector3 goal = victim.transform().position() + Vector3(aim.x, aim.y, 0);
    ASSERT_EQ(goal.x, muzzle.x);
    ASSERT_EQ(goal.y, muzzle.y);
    HeroShot::Launch(*shot.bullet, *shot.hand, weapon, victim, Ref<CharacterMaster>(), Ref<AsyncPooler>());
    Trip(*trip.bullet, *trip.hand, weapon, victim);
    ExpectSame(shot, trip, "level with the muzzle");
}
