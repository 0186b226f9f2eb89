#pragma once
// The moment a merge opens a weapon never seen before: a card with the weapon, "New weapon!" and its name
// pops up over the board to a fanfare, holds for a breath, then flies into the hero's cell, where the hero
// takes it up. It never takes a touch, so the board stays playable under it.
#include <string>

#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Image;
class PlayerCell;
class SceneObject;
class SoundManager;
class Text;
class WeaponData;
class WeaponLibrary;

class NewWeaponCelebration final : public Component {
public:
    static constexpr const char* FANFARE_SOUND = "merge_new_weapon";
    static constexpr const char* HEADLINE = "new_weapon.headline";  // a string-table key
    static constexpr float POP_DURATION = 0.35f;
    static constexpr float HOLD_DURATION = 1.2f;
    static constexpr float FLIGHT_DURATION = 0.45f;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Celebrate(const WeaponData& aWeapon);
    SceneObject* card() const;
    Text* nameText() const;
    Image* weaponImage() const;

private:
    Subscription _subWeaponOpened;
    void OnWeaponOpened();
    void BuildCard();

    Inject<SoundManager> _soundManager;
    Ref<PlayerCell> _hero;
    WeaponLibrary* _weaponLibrary = nullptr;
    Ref<SceneObject> _card;
    Ref<Text> _headline;
    Ref<Text> _name;
    Ref<Image> _weapon;
};
