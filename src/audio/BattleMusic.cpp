/*
 * Picks one of two tracks by whether the battle is idle and has the sound manager play it looped.
 * A state change brings the track in with a fade of mixDuration, while the end of a track starts
 * the choice without one. Awake has to fill both references before OnEnable can connect to them,
 * and the connections last until OnDisable.
 */
#include "audio/BattleMusic.h"

#include "audio/SoundManager.h"
#include "battle/BattleMaster.h"
#include "core/KeshInject.h"
#include "platform/Log.h"

void BattleMusic::DeclareFields(Fields& f)
{
    f.Authored("idleMusicName", idleMusicName).Authored("battleMusicName", battleMusicName);
    f.Authored("mixDuration", mixDuration).Injected(_soundManager);
}

void BattleMusic::Awake()
{
    KeshInject::InjectMono(*this);
    _battleMaster = GetComponent<BattleMaster>();
}

void BattleMusic::OnEnable()
{
    if (BattleMaster* b = _battleMaster.Get())
        _subEventBattleStateChanged = b->EventBattleStateChanged.Connect(this, &BattleMusic::OnBattleStateChanged);
    if (SoundManager* s = _soundManager.Get())
        _subOnMusicPlayCompleted = s->OnMusicPlayCompleted.Connect(this, &BattleMusic::OnMusicPlayCompleted);
}

void BattleMusic::OnDisable()
{
    _subEventBattleStateChanged.Reset();
    _subOnMusicPlayCompleted.Reset();
}

void BattleMusic::OnBattleStateChanged(::BattleState) { PlayNextTrack(true); }
void BattleMusic::OnMusicPlayCompleted() { PlayNextTrack(false); }

void BattleMusic::PlayNextTrack(bool aMix)
{
    BattleMaster* battle = _battleMaster.Get();
    SoundManager* sound = _soundManager.Get();
    if (!battle || !sound) return;
    // The state is read from the battle master at each call, so both events share one choice and
    // neither has to pass the state on.
    const std::string& name = battle->BattleState() == ::BattleState::Idle ? idleMusicName : battleMusicName;
    Log::Info("PlayNextTrack clipName = " + name);
    sound->PlayMusicClip(name, aMix ? mixDuration : 0.0f, true, 0.85f);
}
