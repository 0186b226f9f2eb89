#include "battle/WeaponLibrary.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"
#include "platform/Text.h"

void WeaponLibrary::OnCreated()
{
    SaveableScriptable::OnCreated();
    // Readers index weapons with this level (the shop, the purchase button): a saved value from another
    // build or an edited store must stay inside the list. A library made in code gets its list later.
    const int top = weapons.empty() ? std::numeric_limits<int>::max() : static_cast<int>(weapons.size()) - 1;
    const int kept = std::clamp(_lastWeaponLevel, 0, top);
    if (kept != _lastWeaponLevel) {
        Log::Warning(Format("WeaponLibrary: saved weapon level {0} is outside the weapon list; using {1}", _lastWeaponLevel, kept));
        _lastWeaponLevel = kept;
    }
}

WeaponData* WeaponLibrary::GetWeaponData(std::string_view aWeaponName) const
{
    for (WeaponData* weapon : weapons)
        if (weapon && weapon->name() == aWeaponName) return weapon;
    return nullptr;
}

int WeaponLibrary::GetWeaponLevel(const WeaponData* aWeaponData) const
{
    if (!aWeaponData) return -1;
    const auto it = std::find(weapons.begin(), weapons.end(), aWeaponData);
    return it == weapons.end() ? -1 : static_cast<int>(it - weapons.begin());
}

bool WeaponLibrary::IsNewWeapon(const WeaponData* aWeaponData) const
{
    return GetWeaponLevel(aWeaponData) > _lastWeaponLevel;
}

void WeaponLibrary::OpenWeapon(const WeaponData* aWeaponData)
{
    const int level = GetWeaponLevel(aWeaponData);
    if (level <= _lastWeaponLevel) return;
    _lastWeaponLevel = level;
    EventWeaponOpened.Invoke();
    Save();
}
