#pragma once
// All weapons in the order of the weapon chain's levels (weapons[i] belongs to level i + 1; i is the weapon
// level) and the highest weapon opened so far, saved under the asset's name + "_LastWeaponLevel". The first
// weapon is open from the start; the highest level only grows.
#include <string>
#include <string_view>
#include <vector>

#include "battle/WeaponData.h"
#include "persistence/SaveableScriptable.h"
#include "platform/Event.h"
#include "platform/Resources.h"

class WeaponLibrary final : public SaveableScriptable {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("bulletReference", bulletReference)
            .Authored("weaponEquipSoundName", weaponEquipSoundName)
            .Required("weapons", weapons)
            .Saved("LastWeaponLevel", _lastWeaponLevel);
    }
    void OnCreated() override;

    int LastWeaponLevel() const { return _lastWeaponLevel; }
    // The first weapon whose asset is named exactly aWeaponName, or null.
    WeaponData* GetWeaponData(std::string_view aWeaponName) const;
    // Its index in weapons, -1 when it is not listed.
    int GetWeaponLevel(const WeaponData* aWeaponData) const;
    // Above the highest opened level; never for a weapon that is not listed.
    bool IsNewWeapon(const WeaponData* aWeaponData) const;
    // Raises the highest opened level to this weapon's, announces it and saves; otherwise does nothing.
    void OpenWeapon(const WeaponData* aWeaponData);

    OwnedEvent<WeaponLibrary> EventWeaponOpened;

    AssetReference bulletReference;
    std::string weaponEquipSoundName;
    std::vector<WeaponData*> weapons;

private:
    int _lastWeaponLevel = 0;
};
