#pragma once
// A weapon's numbers as the player reads them: damage per shot, shots per second and damage per second,
// at the hero's own pace (a held attack is faster while the energy lasts).
class WeaponData;

struct WeaponStats {
    int damage = 0;
    float shotsPerSecond = 0.0f;
    float damagePerSecond = 0.0f;

    static WeaponStats Of(const WeaponData& aWeapon);
};
