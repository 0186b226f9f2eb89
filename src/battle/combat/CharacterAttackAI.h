#pragma once
// An enemy's blows: once it has stopped walking it plays its attack clip, and every "Attack" event of that
// clip lands one blow on what it reached, the hero or the stage border in front of it.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

class CharacterMaster;
class SceneObject;
class SoundManager;

class CharacterAttackAI final : public Component {
public:
    static constexpr const char* ATTACK_EVENT = "Attack";
    static constexpr float PULSE_GROWTH = 0.1f;
    static constexpr float PULSE_UP_DURATION = 0.1f;
    static constexpr float PULSE_DOWN_DURATION = 0.15f;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    SceneObject* Target() const;

private:
    void OnAttack(SceneObject* aTarget);
    void OnStopAttack();
    void OnAnimationEvent(const std::string& aEventName);
    void PulseBorder(SceneObject& aBorder);

    Ref<CharacterMaster> _master;
    Inject<SoundManager> _soundManager;
    Ref<SceneObject> _target;
    Vector3 _targetOriginScale = Vector3::one;
    Ref<CharacterMaster> _playerCharacter;
    bool _targetIsCharacter = false;
    // Each drops its connection with this component.
    Subscription _subEventAnimationEvent;
    Subscription _subEventAttack;
    Subscription _subEventStopAttack;
};
