#pragma once
// One kind of character (the hero or an enemy kind): speeds, base numbers, sounds, effects, the animation
// name table, and how health, damage and reward grow with the character's level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataAsset.h"
#include "platform/MathFields.h"
#include "platform/Resources.h"

// Maps a logical animation ("idle", "walk", "attack", "death") to its name in the character's skeleton.
struct CharacterAnimationName {
    std::string animationName;
    std::string skeletonAnimationName;

    void DeclareFields(Fields& aFields)
    {
        aFields.Required("animationName", animationName).Required("skeletonAnimationName", skeletonAnimationName);
    }
};

class CharacterData : public DataAsset {
public:
    static constexpr float LEVEL_FACTOR = 1.12f;

    void DeclareFields(Fields& aFields) override;

    float GetSpeed(int aLevel) const;
    int GetHealth(int aLevel) const;
    int GetDamage(int aLevel) const;
    int GetRewardAmount(int aLevel) const;
    // aValue × 1.12^(level − 1) in 32-bit floats, unrounded.
    static float GetParamByLevel(int aValue, int aLevel);
    // GetParamByLevel rounded half to even; beyond the 32-bit range it stops at the limit.
    static int ScaleByLevel(int aValue, int aLevel);
    // The first row with exactly this logical name wins.
    std::optional<std::string> GetSkeletonAnimationName(std::string_view aAnimationName) const;

    bool isPlayer = false;
    float baseSpeed = 0;
    float defaultAnimationSpeed = 1;
    int baseHealth = 0;
    int healthPerLevel = 5;
    int baseDamage = 0;
    int baseRewardAmount = 10;
    std::vector<CharacterAnimationName> animations;
    Vector2 aimOffset{0, 1};
    int baseEnergy = 0;
    float energyUsageInterval = 0;
    float energyRestoreInterval = 0;
    AssetReference healEffectReference;
    int chestDropChance = 1;  // percent
    std::string hitSound;
    std::string dieSound;
    std::string attackSound;
};
