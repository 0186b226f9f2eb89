#pragma once
// The arsenal screen: every weapon of the library as a card, the unopened ones locked and the hero's weapon
// highlighted. Choosing a card raises EventSelect (the hero equips it) and moves the highlight at once.
#include "platform/Event.h"
#include "ui/ArsenalView.h"
#include "ui/ViewController.h"

class BattleMaster;
class WeaponData;
class WeaponLibrary;

class ArsenalController final : public ViewController<ArsenalView> {
public:
    void DeclareFields(Fields& aFields) override;
    void Init() override;
    void Show(bool aInstant) override;
    void Hide(bool aInstant) override;
    void UpdateItems();

    OwnedEvent<ArsenalController, WeaponData*> EventSelect;

private:
    void Prepare(ArsenalView& aView);
    void OnSelect(WeaponData* aWeapon);
    void OnClose() { Hide(false); }
    const WeaponData* HeroWeapon() const;

    Inject<BattleMaster> _battleMaster;
    WeaponLibrary* _weaponLibrary = nullptr;
    bool _viewPrepared = false;
    bool _subscribed = false;
    // Each drops its connection with this component.
    Subscription _subEventClose;
    Subscription _subEventSelect;
};
