#pragma once
// The hero's arsenal button: between battles a tap opens the arsenal screen, and the weapon chosen there is
// equipped on the hero.
#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class BattleMaster;
class Button;
class CharacterMaster;
class Game;
class WeaponData;

class CharacterArsenal final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnArsenalClick();

    Ref<Button> arsenalButton;

private:
    void OnSelect(WeaponData* aWeapon);

    Ref<CharacterMaster> _master;
    Inject<BattleMaster> _battleMaster;
    Inject<Game> _game;
    bool _subscribed = false;
    // Each drops its connection with this component.
    Subscription _subEventSelect;
    Subscription _subOnClick;
};
