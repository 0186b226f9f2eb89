/*
 * Reacts to the hub's death event by silencing the attack and swapping the character's clips for
 * the death animation. After that the hero reports a failed stage and keeps its object, while
 * others are destroyed after a delay.
 */
#include "battle/characters/CharacterDie.h"

#include "audio/SoundManager.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/GameManager.h"
#include "core/KeshInject.h"
#include "platform/SceneObject.h"

void CharacterDie::DeclareFields(Fields& aFields) { aFields.Injected(_gameManager).Injected(_soundManager); }

void CharacterDie::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<CharacterMaster>();
}

void CharacterDie::OnEnable()
{
    if (CharacterMaster* m = _master.Get()) _subEventDie = m->EventDie.Connect(this, &CharacterDie::OnDie);
}

void CharacterDie::OnDisable()
{
    _subEventDie.Reset();
}

void CharacterDie::OnDie()
{
    CharacterMaster* m = _master.Get();
    // Damage that lands on a body already at 0 raises the death again.
    if (!m || m->IsDead()) return;
    if (SoundManager* sound = _soundManager.Get(); sound && m->data) sound->PlayAudioClip(m->data->dieSound, 1, false);
    m->CallEventStopAttack();
    // The death clip plays on body track 0; clips left on the tracks above would carry on over it.
    // Track 1 also holds alwaysPlayAnimation, so that ends here too.
    for (int track = 1; track <= 3; ++track) m->CallEventRemoveAnimation(track);
    m->CallEventPlayAnimation("death", false);
    if (m->data && m->data->isPlayer) {
        if (GameManager* manager = _gameManager.Get()) manager->CallEventStageFailed();
    } else {
        StartRoutine(RemoveLater());
    }
}

Routine CharacterDie::RemoveLater()
{
    co_yield WaitSeconds{ENEMY_REMOVE_DELAY};
    Destroy(gameObject());
}
