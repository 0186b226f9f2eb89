/*
 * Equips the starting weapon and shows each later one by the same route. Start only chooses a
 * weapon and raises the change event; OnChangeWeapon answers it with the sound, the aim clip, the
 * sprite and the save. OnEnable therefore has to connect before Start runs, or the first weapon
 * would not be shown.
 */
#include "battle/combat/CharacterWeapon.h"

#include "audio/SoundManager.h"
#include "battle/WeaponData.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/combat/SpriteAttacher.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"

void CharacterWeapon::DeclareFields(Fields& aFields)
{
    aFields.Authored("oneHandWeaponSlot", oneHandWeaponSlot)
        .Authored("twoHandWeaponSlot", twoHandWeaponSlot)
        .Authored("defaultWeapon", defaultWeapon)
        .Injected(_soundManager);
}

SpriteAttacher* CharacterWeapon::spriteAttacher() const { return _spriteAttacher.Get(); }

void CharacterWeapon::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<CharacterMaster>();
    _spriteAttacher = GetComponentInChildren<SpriteAttacher>(true);
    _weaponLibrary = Settings::GetReference<WeaponLibrary>();
}

void CharacterWeapon::OnEnable()
{
    if (CharacterMaster* m = _master.Get())
        _subEventChangeWeapon = m->EventChangeWeapon.Connect(this, &CharacterWeapon::OnChangeWeapon);
}

void CharacterWeapon::OnDisable()
{
    _subEventChangeWeapon.Reset();
}

void CharacterWeapon::Start()
{
    CharacterMaster* m = _master.Get();
    if (!m) return;
    const SaveBox save = SaveBoxLoader::Load();
    const WeaponData* weapon = nullptr;
    // An empty name means nothing was saved, so the default is taken without a warning.
    if (!save.lastWeaponName.empty() && _weaponLibrary) {
        weapon = _weaponLibrary->GetWeaponData(save.lastWeaponName);
        // A weapon renamed or dropped from the content must not leave the hero empty-handed for good.
        if (!weapon) Log::Warning("The saved weapon \"" + save.lastWeaponName + "\" is not in the library; the default one is equipped", this);
    }
    if (!weapon) weapon = defaultWeapon;
    // The last resort is the library's first weapon; if that is missing too, no event is raised.
    if (!weapon && _weaponLibrary && !_weaponLibrary->weapons.empty()) weapon = _weaponLibrary->weapons.front();
    // Raised as an event because CharacterAttack listens as well and takes its shooting clip name
    // from it.
    if (weapon) m->CallEventChangeWeapon(weapon);
}

void CharacterWeapon::OnChangeWeapon(const WeaponData* aWeapon)
{
    // A null weapon leaves the shown sprite and the saved name as they were.
    if (!aWeapon) return;
    if (SoundManager* sound = _soundManager.Get(); sound && _weaponLibrary && !_weaponLibrary->weaponEquipSoundName.empty())
        sound->PlayAudioClip(_weaponLibrary->weaponEquipSoundName, 1, false);
    if (CharacterMaster* m = _master.Get()) m->CallEventAddAnimation(aWeapon->aimAnimationName, AIM_TRACK, false);

    if (SpriteAttacher* attacher = _spriteAttacher.Get()) {
        // A missing picture becomes null, which makes Attach switch the slots off rather than
        // leave the previous weapon in the hand.
        attacher->sprite = Sprites::Exists(aWeapon->weaponSpriteReference) ? Sprites::Get(aWeapon->weaponSpriteReference) : nullptr;
        if (!attacher->sprite) Log::Warning("No weapon sprite \"" + aWeapon->weaponSpriteReference + "\"", this);
        attacher->slot = aWeapon->oneHandWeapon ? oneHandWeaponSlot : twoHandWeaponSlot;
        // Initialize must come first: it finds the renderer of the new slot, and Attach would
        // otherwise dress the one found before.
        attacher->Initialize();
        attacher->Attach();
    }

    // The save is loaded afresh and only one field changed, so its other values are written back.
    // Start's choice passes here too, so a fallback replaces a saved name that was not found.
    SaveBox save = SaveBoxLoader::Load();
    save.lastWeaponName = aWeapon->name();
    SaveBoxLoader::Write(save);
}
