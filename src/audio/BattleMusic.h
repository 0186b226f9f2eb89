#pragma once
// Plays the idle or the battle track as the battle state changes.
#include <string>

#include "battle/BattleState.h"
#include "platform/Component.h"
#include "platform/Event.h"

class BattleMaster;
class SoundManager;

class BattleMusic final : public Component {
public:
    std::string idleMusicName;
    std::string battleMusicName;
    float mixDuration = 0.5f;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBattleStateChanged(::BattleState aState);
    void OnMusicPlayCompleted();
    void PlayNextTrack(bool aMix);

    Ref<BattleMaster> _battleMaster;
    Inject<SoundManager> _soundManager;
    // Each drops its connection with this component.
    Subscription _subEventBattleStateChanged;
    Subscription _subOnMusicPlayCompleted;
};
