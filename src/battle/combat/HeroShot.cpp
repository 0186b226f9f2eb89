#include "battle/combat/HeroShot.h"

#include "audio/SoundManager.h"
#include "battle/CharacterData.h"
#include "battle/WeaponData.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/combat/Bullet.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "pools/AsyncPooler.h"

namespace {
Vector3 MuzzleOffset(const WeaponData& aWeapon) { return Vector3(aWeapon.shootPointOffset.x, aWeapon.shootPointOffset.y, 0); }
} // namespace

Vector3 HeroShot::Begin(const WeaponData& aWeapon, Transform& aHand, SoundManager* aSound, AsyncPooler* aPooler)
{
    if (aSound && !aWeapon.shootSoundName.empty()) aSound->PlayAudioClip(aWeapon.shootSoundName, 1, false);
    const Vector3 offset = MuzzleOffset(aWeapon);
    const Vector3 hand = aHand.position();
    if (aPooler && !aWeapon.shootEffectReference.guid.empty())
        aPooler->Spawn(aWeapon.shootEffectReference, aHand, offset, Quaternion::identity);
    return Vector3(hand.x + offset.x, hand.y + offset.y, 0);
}

namespace {
// Where the bullet would be after a trip through the hand: placed at the muzzle in the hand, turned towards
// the goal, then back under its own parent with its world placement kept and at the end of its siblings.
// The same arithmetic as that trip, without the two re-parentings (each a move in a long list of children).
void PlaceAtMuzzle(Transform& aBullet, const Transform& aHand, Vector3 aMuzzle, Vector3 aGoal)
{
    const Vector3 from = aHand.TransformPoint(aMuzzle);
    const Quaternion handRotation = aHand.rotation();
    Quaternion inHand = aBullet.localRotation();
    if (aGoal.x != from.x || aGoal.y != from.y)
        inHand = Quaternion::Inverse(handRotation) * Quaternion::Euler(0, 0, Mathf::Atan2(aGoal.y - from.y, aGoal.x - from.x) * Mathf::Rad2Deg);
    aBullet.SetPosition(from);
    aBullet.SetRotation(handRotation * inHand);
    aBullet.gameObject().SetAsLastSibling();
}
} // namespace

void HeroShot::Launch(Bullet& aBullet, Transform& aHand, const WeaponData& aWeapon, CharacterMaster& aVictim,
                      Ref<CharacterMaster> aShooter, Ref<AsyncPooler> aPooler)
{
    Transform& bulletTransform = aBullet.transform();
    Transform* parent = bulletTransform.parent();
    const Vector2 aimOffset = aVictim.data ? aVictim.data->aimOffset : Vector2();
    const Vector3 goal = aVictim.transform().position() + Vector3(aimOffset.x, aimOffset.y, 0);
    if (parent && aHand.gameObject().activeInHierarchy()) {
        PlaceAtMuzzle(bulletTransform, aHand, MuzzleOffset(aWeapon), goal);
    } else {
        // Through the hand itself: a bullet at the root, or a hand switched off (the bullet's components
        // see the switch-off and back on).
        // The trip through the hand only places and turns the bullet. Keeping the hand's scale would compound
        // on every reuse of a pooled bullet until it is drawn as a line across the screen.
        const Vector3 scale = bulletTransform.localScale();
        bulletTransform.SetParent(&aHand, false);
        bulletTransform.SetLocalPosition(MuzzleOffset(aWeapon));
        // A flat sprite turns about z only: its right side points along the flight.
        const Vector3 from = bulletTransform.position();
        if (goal.x != from.x || goal.y != from.y)
            bulletTransform.SetRotation(Quaternion::Euler(0, 0, Mathf::Atan2(goal.y - from.y, goal.x - from.x) * Mathf::Rad2Deg));
        bulletTransform.SetParent(parent, true);
        bulletTransform.SetLocalScale(scale);
    }

    const Ref<CharacterMaster> victim(&aVictim);
    const int shotDamage = aWeapon.damage;
    // The weapon is a data asset that lives as long as the game: its decal is referred to, not copied.
    const AssetReference* decal = &aWeapon.decalEffectReference;
    aBullet.Shoot(&aVictim.transform(), aimOffset, aWeapon.bulletSpeed, [aShooter, victim, shotDamage, decal, aPooler](Vector3 aAt) {
        // The weapon in the hand when the bullet lands decides the damage.
        const CharacterMaster* hero = aShooter.Get();
        const WeaponData* now = hero ? hero->ActiveWeaponData() : nullptr;
        if (CharacterMaster* hit = victim.Get()) hit->CallEventDamage(now ? now->damage : shotDamage);
        if (AsyncPooler* p = aPooler.Get(); p && !decal->guid.empty()) p->Spawn(*decal, aAt);
    });
}
