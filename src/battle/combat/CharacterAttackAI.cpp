/*
 * Turns the master's attack events into blows. OnAttack records what is being struck and starts
 * the attack clip; the clip's events then reach OnAnimationEvent, which damages a character or
 * pulses anything else. There is no timer here, so the animation sets the pace of the blows.
 */
#include "battle/combat/CharacterAttackAI.h"

#include "audio/SoundManager.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/KeshInject.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

void CharacterAttackAI::DeclareFields(Fields& aFields)
{
    aFields.Injected(_soundManager)
        .RunTime("_target", _target)
        .RunTime("_targetOriginScale", _targetOriginScale)
        .RunTime("_playerCharacter", _playerCharacter);
}

SceneObject* CharacterAttackAI::Target() const { return _target.Get(); }

void CharacterAttackAI::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<CharacterMaster>();
}

void CharacterAttackAI::OnEnable()
{
    if (CharacterMaster* m = _master.Get()) {
        _subEventAttack = m->EventAttack.Connect(this, &CharacterAttackAI::OnAttack);
        _subEventStopAttack = m->EventStopAttack.Connect(this, &CharacterAttackAI::OnStopAttack);
        _subEventAnimationEvent = m->EventAnimationEvent.Connect(this, &CharacterAttackAI::OnAnimationEvent);
    }
}

void CharacterAttackAI::OnDisable()
{
    _subEventAttack.Reset();
    _subEventStopAttack.Reset();
    _subEventAnimationEvent.Reset();
}

void CharacterAttackAI::OnAttack(SceneObject* aTarget)
{
    _target = aTarget;
    // PulseBorder returns the object to this scale after a blow.
    _targetOriginScale = aTarget ? aTarget->transform().localScale() : Vector3::one;
    _playerCharacter = aTarget ? aTarget->GetComponent<CharacterMaster>() : nullptr;
    // Kept apart from the handle, which reads as null once the victim is destroyed: without the
    // flag a vanished hero would be taken for a border.
    _targetIsCharacter = static_cast<bool>(_playerCharacter);
    if (CharacterMaster* m = _master.Get()) m->CallEventPlayAnimation("attack", true);
}

void CharacterAttackAI::OnStopAttack()
{
    if (CharacterMaster* m = _master.Get()) m->CallEventPlayAnimation("idle", true);
}

void CharacterAttackAI::OnAnimationEvent(const std::string& aEventName)
{
    if (aEventName != ATTACK_EVENT) return;
    CharacterMaster* m = _master.Get();
    if (!m) return;
    // The sound comes before the check on the victim, so it is also heard on the blow that finds
    // the victim dead.
    if (SoundManager* sound = _soundManager.Get(); sound && m->data && !m->data->attackSound.empty())
        sound->PlayAudioClip(m->data->attackSound, 1, false);

    if (_targetIsCharacter) {
        CharacterMaster* victim = _playerCharacter.Get();
        // A victim that no longer exists is as finished as a dead one.
        if (!victim || victim->IsDead()) {
            // This goes through the master, so OnStopAttack hears it as well and switches to the
            // idle clip.
            m->CallEventStopAttack();
            return;
        }
        // An attacker without data still raises the damage event, with 0.
        victim->CallEventDamage(m->data ? m->data->GetDamage(m->Level()) : 0);
        return;
    }
    if (SceneObject* border = _target.Get()) PulseBorder(*border);
}

// If a blow comes during the growth, the first pass completes it and so starts the return, and the
// second pass completes the return.
void CharacterAttackAI::PulseBorder(SceneObject& aBorder)
{
    Transform& t = aBorder.transform();
    // Finishing a growth starts its way back, so finish that too: each blow then starts from the rest size
    // and a border pounded fast never creeps bigger.
    for (int pass = 0; pass < 2 && DOKill(t, true) > 0; ++pass) {
    }
    // The callback runs later, when the border may be gone, so it holds a handle and its own copy
    // of the rest scale.
    const Ref<Transform> border(&t);
    const Vector3 rest = _targetOriginScale;
    // From a rest scale of 1 the border grows to 1.1 in 0.1 s and bounces back in 0.15 s.
    DOScale(t, t.localScale() + Vector3::one * PULSE_GROWTH, PULSE_UP_DURATION)
        .SetEase(Ease::InSine)
        .OnComplete([border, rest] {
            if (Transform* b = border.Get()) DOScale(*b, rest, PULSE_DOWN_DURATION).SetEase(Ease::OutBounce);
        });
}
