#pragma once
// What a character does when it dies: its death sound and animation, no more attacking; the hero's death
// fails the stage, an enemy's body is cleared away a moment later.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class CharacterMaster;
class GameManager;
class SoundManager;

class CharacterDie final : public Component {
public:
    static constexpr float ENEMY_REMOVE_DELAY = 1.0f;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDie();
    Routine RemoveLater();

    Ref<CharacterMaster> _master;
    Inject<GameManager> _gameManager;
    Inject<SoundManager> _soundManager;
    // Each drops its connection with this component.
    Subscription _subEventDie;
};
