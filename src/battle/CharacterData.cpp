/*
 * Declares a character kind's authored numbers with their allowed ranges and derives its values
 * for a given level. Health, damage and reward share one path: ScaleByLevel rounds what
 * GetParamByLevel computes from the base number. Speed stays the same at any level.
 */
#include "battle/CharacterData.h"

#include <cmath>
#include <cstdint>

#include "platform/Mathf.h"

void CharacterData::DeclareFields(Fields& aFields)
{
    aFields.Authored("isPlayer", isPlayer)
        .Authored("baseSpeed", baseSpeed, FieldRange::AtLeast(0))
        .Authored("defaultAnimationSpeed", defaultAnimationSpeed, FieldRange::AtLeast(0))
        .Authored("baseHealth", baseHealth, FieldRange::AtLeast(0))
        .Authored("healthPerLevel", healthPerLevel, FieldRange::AtLeast(0))
        .Authored("baseDamage", baseDamage, FieldRange::AtLeast(0))
        .Authored("baseRewardAmount", baseRewardAmount, FieldRange::AtLeast(0))
        .Required("animations", animations)
        .Authored("aimOffset", aimOffset)
        .Authored("baseEnergy", baseEnergy, FieldRange::AtLeast(0))
        .Authored("energyUsageInterval", energyUsageInterval, FieldRange::AtLeast(0))
        .Authored("energyRestoreInterval", energyRestoreInterval, FieldRange::AtLeast(0))
        .Required("healEffectReference", healEffectReference)
        .Authored("chestDropChance", chestDropChance, FieldRange::Percent())
        .Required("hitSound", hitSound)
        .Required("dieSound", dieSound)
        .Required("attackSound", attackSound);
}

float CharacterData::GetSpeed(int /*aLevel*/) const { return baseSpeed; }

int CharacterData::GetHealth(int aLevel) const { return ScaleByLevel(baseHealth, aLevel); }

int CharacterData::GetDamage(int aLevel) const { return ScaleByLevel(baseDamage, aLevel); }

int CharacterData::GetRewardAmount(int aLevel) const { return ScaleByLevel(baseRewardAmount, aLevel); }

float CharacterData::GetParamByLevel(int aValue, int aLevel)
{
    // Widened first: level − 1 of the lowest int would overflow.
    const float exponent = static_cast<float>(static_cast<std::int64_t>(aLevel) - 1);
    // Level 1 has exponent 0 and so returns the base value unchanged. At level 3 the factor is
    // 1.12 × 1.12 = 1.2544, which turns a base of 100 into 125.44, rounded to 125. Level 0 divides
    // by 1.12 instead, so 100 becomes about 89.
    const float factor = std::pow(LEVEL_FACTOR, exponent);
    return factor * static_cast<float>(aValue);
}

int CharacterData::ScaleByLevel(int aValue, int aLevel) { return Mathf::RoundToInt(GetParamByLevel(aValue, aLevel)); }

std::optional<std::string> CharacterData::GetSkeletonAnimationName(std::string_view aAnimationName) const
{
    for (const auto& a : animations)
        if (a.animationName == aAnimationName) return a.skeletonAnimationName;
    // An unknown name gives no value rather than an empty string, so the caller can tell a missing
    // row apart.
    return std::nullopt;
}
