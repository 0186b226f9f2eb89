#pragma once
// One weapon of the battle: the weapon chain's item of the same level carries it. The combat values are
// tuning content; the defaults make a plain, slow weapon.
#include <string>

#include "platform/DataAsset.h"
#include "platform/MathFields.h"
#include "platform/Resources.h"

class WeaponData final : public DataAsset {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("oneHandWeapon", oneHandWeapon)
            .Required("title", title)
            .Authored("description", description)
            .Authored("aimAnimationName", aimAnimationName)
            .Authored("shootAnimationName", shootAnimationName)
            .Authored("damage", damage, FieldRange::AtLeast(0))
            .Authored("bulletSpeed", bulletSpeed, FieldRange::AtLeast(0))
            .Authored("defaultAttackSpeed", defaultAttackSpeed, FieldRange::AtLeast(0))
            .Authored("maxAttackSpeed", maxAttackSpeed, FieldRange::AtLeast(0))
            .Authored("shootPointOffset", shootPointOffset)
            .Authored("shootEffectReference", shootEffectReference)
            .Authored("decalEffectReference", decalEffectReference)
            .Required("weaponSpriteReference", weaponSpriteReference)
            .Authored("shootSoundName", shootSoundName);
    }

    bool oneHandWeapon = false;  // which skeleton slot shows it
    std::string title;
    std::string description;
    std::string aimAnimationName = "aim";
    std::string shootAnimationName = "shoot";
    int damage = 1;
    float bulletSpeed = 10.0f;       // world units per second
    float defaultAttackSpeed = 1.0f; // seconds between shots
    float maxAttackSpeed = 0.5f;     // seconds between shots while attacking with energy
    Vector2 shootPointOffset;        // muzzle from the hand
    AssetReference shootEffectReference;
    AssetReference decalEffectReference;
    std::string weaponSpriteReference;  // sprite path under content/sprites, no extension
    std::string shootSoundName;
};
