#pragma once
// How the hero's weapon fires one shot: the shoot sound and muzzle effect, then the pooled bullet leaving
// the muzzle turned towards its victim, whose arrival deals the damage of the weapon in the hand by then and
// leaves the weapon's decal. The hero's attack fires through it, and so does the battle benchmark.
#include "platform/Ref.h"
#include "platform/Vector3.h"

class AsyncPooler;
class Bullet;
class CharacterMaster;
class SoundManager;
class Transform;
class WeaponData;

class HeroShot {
public:
    // The start of a shot: the sound (when there is a sound manager) and the muzzle effect (when there is a
    // pool). Returns where the bullet comes out, in the world.
    static Vector3 Begin(const WeaponData& aWeapon, Transform& aHand, SoundManager* aSound, AsyncPooler* aPooler);
    // The bullet has come from the pool: it starts at the muzzle, turned towards the victim, and flies.
    static void Launch(Bullet& aBullet, Transform& aHand, const WeaponData& aWeapon, CharacterMaster& aVictim,
                       Ref<CharacterMaster> aShooter, Ref<AsyncPooler> aPooler);
};
