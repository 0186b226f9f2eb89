#pragma once
// One level of an item chain: its picture, its weapon (when the chain is the weapon chain) and its base price.
#include <string>

#include "battle/WeaponData.h"
#include "platform/Fields.h"

struct ItemData {
    WeaponData* weaponData = nullptr;
    int generatePrice = 100;
    std::string sprite;  // path under content/sprites, no extension ("weapons/weapon_03")
    std::string _title;
    std::string _description;

    const std::string& title() const { return _title; }
    const std::string& description() const { return _description; }

    void DeclareFields(Fields& aFields)
    {
        aFields.Authored("weaponData", weaponData)
            .Authored("generatePrice", generatePrice, FieldRange::AtLeast(0))
            .Required("sprite", sprite)
            .Required("_title", _title)
            .Authored("_description", _description);
    }
};
