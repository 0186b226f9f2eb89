#include "economy/coins/CharacterMoney.h"

#include "audio/SoundManager.h"
#include "battle/BattleData.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "economy/coins/EnemyCoin.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "pools/AsyncPooler.h"
#include "pools/IPoolObject.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"

void CharacterMoney::DeclareFields(Fields& aFields)
{
    aFields.Authored("coinSpawnPosition", coinSpawnPosition)
        .Injected(_pooler)
        .Injected(_game)
        .Injected(_gameManager)
        .Injected(_soundManager);
}

void CharacterMoney::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<CharacterMaster>();
    _camera = Ref<Camera>(Camera::main());
}

void CharacterMoney::OnEnable()
{
    if (CharacterMaster* m = _master.Get()) m->EventDie.Add(this, &CharacterMoney::OnDie);
}

void CharacterMoney::OnDisable()
{
    if (CharacterMaster* m = _master.Get()) m->EventDie.Remove(this, &CharacterMoney::OnDie);
}

// Every death pays: a body struck again at zero health dies again and pays again.
void CharacterMoney::OnDie() { PayReward().Forget(); }

Task<void> CharacterMoney::PayReward()
{
    const BattleData* battle = Settings::GetReference<BattleData>();
    const CharacterMaster* master = _master.Get();
    AsyncPooler* pooler = _pooler.Get();
    Game* game = _game.Get();
    Canvas* canvas = game ? game->canvas.Get() : nullptr;
    if (!battle || !master || !master->data || !pooler || !canvas) {
        Log::Warning("CharacterMoney: no battle data, character data, pool or UI canvas; the reward is not paid");
        co_return;
    }
    // Taken now: by the time the coins arrive the enemy may be gone.
    const int reward = master->data->GetRewardAmount(master->Level());
    const Transform* from = coinSpawnPosition.Get();
    const Vector3 fallPoint = (from ? *from : transform()).position();

    IPoolObject* spawned = co_await pooler->SpawnAsync(battle->rewardCoinReference, canvas->transform(), Vector3::zero);
    SceneObject* object = spawned ? spawned->sceneObject() : nullptr;
    EnemyCoin* coin = object ? object->GetComponent<EnemyCoin>() : nullptr;
    canvas = game->canvas.Get();
    if (!coin || !canvas) {
        Log::Warning("CharacterMoney: the reward object has no EnemyCoin; the reward is not paid");
        co_return;
    }

    const Camera* camera = _camera.Get();
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, fallPoint);
    Vector2 local = screen;
    if (RectTransform* canvasRect = canvas->rectTransform())
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, screen, camera, local)) local = screen;
    if (RectTransform* rect = object->rectTransform()) rect->SetAnchoredPosition(local);
    object->transform().localScale = Vector3::one;

    GameControlPanelController* panel = game->menu().Get<GameControlPanelController>();
    Transform* target = panel ? panel->GetCoinPosition() : nullptr;
    Ref<EnemyCoin> coinRef(coin);
    Ref<Game> gameRef(game);
    Ref<AsyncPooler> poolerRef(pooler);
    Ref<GameManager> managerRef(_gameManager.Get());
    Ref<SoundManager> soundRef(_soundManager.Get());
    const AssetReference effect = battle->coinsEffectReference;
    coin->Init(target, [coinRef, gameRef, poolerRef, managerRef, soundRef, effect, reward] {
        Game* g = gameRef.Get();
        GameControlPanelController* p = g && g->hasMenu() ? g->menu().Get<GameControlPanelController>() : nullptr;
        Transform* counter = p ? p->GetCoinPosition() : nullptr;
        if (AsyncPooler* pool = poolerRef.Get(); pool && counter) pool->Spawn(effect, counter->position());
        if (SoundManager* sound = soundRef.Get()) sound->PlayAudioClip(COIN_SOUND, COIN_SOUND_VOLUME, false);
        const EnemyCoin* c = coinRef.Get();
        // A count of zero or less set in content would divide by zero; such a burst pays nothing.
        const int divisor = c ? c->coinsCount : 0;
        if (GameManager* gm = managerRef.Get(); gm && divisor > 0) gm->CallEventMoneyChange(reward / divisor);
        if (p) p->ShakeCoin();
    });
    coin->Claim(0);
}
