#pragma once
// An enemy's reward: as the enemy dies, a coin burst springs out where it fell and each coin that reaches
// the money counter pays its share.
#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class AsyncPooler;
class Camera;
class CharacterMaster;
class Game;
class GameManager;
class GameManagerMoney;
class SoundManager;
class Transform;

class CharacterMoney final : public Component {
public:
    static constexpr const char* COIN_SOUND = "coin";
    static constexpr float COIN_SOUND_VOLUME = 0.2f;

    // Where the coins appear; the character's own transform when left empty.
    Ref<Transform> coinSpawnPosition;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDie();
    void PayReward();

    Ref<CharacterMaster> _master;
    Ref<Camera> _camera;
    Inject<AsyncPooler> _pooler;
    Inject<Game> _game;
    Inject<GameManager> _gameManager;
    Inject<GameManagerMoney> _money;
    Inject<SoundManager> _soundManager;
    // Each drops its connection with this component.
    Subscription _subEventDie;
};
