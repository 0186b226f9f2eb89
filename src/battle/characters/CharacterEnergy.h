#pragma once
// The hero's energy for rapid fire: spent one unit per interval while the attack button is held, restored
// one unit per interval while it is not, and shown on its bar.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class BattleMaster;
class CharacterMaster;
class Game;
class GameControlPanelController;
class Image;

class CharacterEnergy final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Ref<Image> progressBar;

private:
    void OnShootDown() { _isShooting = true; }
    void OnShootUp() { _isShooting = false; }
    void OnStageCompleted() { _isShooting = false; }
    void OnDie() { ShowBar(false); }
    void OnResurrect() { ShowBar(true); }
    void UpdateBar();
    void ShowBar(bool aVisible);
    GameControlPanelController* ControlPanel() const;

    Ref<CharacterMaster> _master;
    Inject<BattleMaster> _battleMaster;
    Inject<Game> _game;
    bool _isShooting = false;
    int _maxEnergy = 0;
    float _lastUsageTime = 0;
    float _lastRestoreTime = 0;
    bool _needSendEvent = false;
    // Each drops its connection with this component.
    Subscription _subEventDie;
    Subscription _subEventResurrect;
    Subscription _subEventStageCompleted;
    Subscription _subOnShootButtonDown;
    Subscription _subOnShootButtonUp;
};
