#include "battle/WeaponStats.h"

#include "battle/WeaponData.h"

WeaponStats WeaponStats::Of(const WeaponData& aWeapon)
{
    WeaponStats stats;
    stats.damage = aWeapon.damage;
    // The interval is seconds between shots; a zero interval is content that never fires.
    stats.shotsPerSecond = aWeapon.defaultAttackSpeed > 0.0f ? 1.0f / aWeapon.defaultAttackSpeed : 0.0f;
    stats.damagePerSecond = static_cast<float>(aWeapon.damage) * stats.shotsPerSecond;
    return stats;
}
