/*
 * Keeps the energy count that lives in CharacterMaster, draining or refilling it in Update
 * according to whether the shoot button is held. The control panel's events and the end of a stage
 * only switch _isShooting; the timing is all in Update. Running dry is announced through the hub,
 * and death and resurrection hide and show the bar.
 */
#include "battle/characters/CharacterEnergy.h"

#include <algorithm>

#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Game.h"
#include "core/KeshInject.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "ui/FindUi.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"

void CharacterEnergy::DeclareFields(Fields& aFields)
{
    aFields.Authored("progressBar", progressBar)
        .Injected(_battleMaster)
        .Injected(_game)
        .RunTime("_isShooting", _isShooting)
        .RunTime("_maxEnergy", _maxEnergy)
        .RunTime("_lastUsageTime", _lastUsageTime)
        .RunTime("_lastRestoreTime", _lastRestoreTime)
        .RunTime("_needSendEvent", _needSendEvent);
}

void CharacterEnergy::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<CharacterMaster>();
    if (CharacterMaster* m = _master.Get()) {
        // Without data the maximum is 0, so Update neither spends nor restores and the bar stays
        // empty.
        _maxEnergy = m->data ? m->data->baseEnergy : 0;
        m->energy = _maxEnergy;
    }
    UpdateBar();
}

GameControlPanelController* CharacterEnergy::ControlPanel() const
{
    Game* game = _game.Get();
    return FindUi<GameControlPanelController>(game);
}

void CharacterEnergy::OnEnable()
{
    ShowBar(true);
    if (GameControlPanelController* panel = ControlPanel()) {
        _subOnShootButtonDown = panel->onShootButtonDown.Connect(this, &CharacterEnergy::OnShootDown);
        _subOnShootButtonUp = panel->onShootButtonUp.Connect(this, &CharacterEnergy::OnShootUp);
    }
    if (BattleMaster* b = _battleMaster.Get())
        _subEventStageCompleted = b->EventStageCompleted.Connect(this, &CharacterEnergy::OnStageCompleted);
    if (CharacterMaster* m = _master.Get()) {
        _subEventDie = m->EventDie.Connect(this, &CharacterEnergy::OnDie);
        _subEventResurrect = m->EventResurrect.Connect(this, &CharacterEnergy::OnResurrect);
    }
}

void CharacterEnergy::OnDisable()
{
    _subOnShootButtonDown.Reset();
    _subOnShootButtonUp.Reset();
    _subEventStageCompleted.Reset();
    _subEventDie.Reset();
    _subEventResurrect.Reset();
}

// Changes the energy by at most one unit per frame. Each timer restarts from the current time, so
// overshoot is not carried over: with an interval of 0.1 s and frames of 0.04 s, a unit goes every
// third frame, at 0.12 s. Pressing or releasing the button leaves both timers alone, so quick taps
// can't spend faster than the interval allows.
void CharacterEnergy::Update()
{
    CharacterMaster* m = _master.Get();
    if (!m) return;
    const float now = Time::time();
    const float usageInterval = m->data ? m->data->energyUsageInterval : 0.0f;
    const float restoreInterval = m->data ? m->data->energyRestoreInterval : 0.0f;
    if (_isShooting) {
        if (m->energy == 0) {
            // Once per stretch of holding the button with nothing left.
            if (_needSendEvent) {
                _needSendEvent = false;
                m->CallEventOutOfEnergy();
            }
            return;
        }
        // Armed only while there is energy to spend. Once the event has gone out, pressing again
        // on an empty bar stays silent until a unit has come back.
        _needSendEvent = true;
        if (_lastUsageTime + usageInterval > now) return;
        _lastUsageTime = now;
        m->energy = std::max(0, m->energy - 1);
    } else {
        if (m->energy == _maxEnergy) return;
        if (_lastRestoreTime + restoreInterval > now) return;
        _lastRestoreTime = now;
        m->energy = std::min(_maxEnergy, m->energy + 1);
    }
    UpdateBar();
}

void CharacterEnergy::UpdateBar()
{
    Image* bar = progressBar.Get();
    const CharacterMaster* m = _master.Get();
    if (!bar || !m) return;
    // The casts matter: 3 of 4 units must give 0.75, where integer division would give 0.
    bar->fillAmount = _maxEnergy > 0 ? static_cast<float>(m->energy) / static_cast<float>(_maxEnergy) : 0.0f;
}

void CharacterEnergy::ShowBar(bool aVisible)
{
    Image* bar = progressBar.Get();
    if (!bar) return;
    // The parent is switched, not just the fill image, so whatever else sits under it disappears
    // too.
    if (SceneObject* whole = bar->gameObject().parent()) whole->SetActive(aVisible);
}
