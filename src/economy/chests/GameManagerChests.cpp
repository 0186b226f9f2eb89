#include "economy/chests/GameManagerChests.h"

#include <limits>

#include "audio/SoundManager.h"
#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "economy/coins/EnemyCoin.h"
#include "persistence/IntVariable.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "pools/AsyncPooler.h"
#include "pools/IPoolObject.h"
#include "services/SimpleHaptic.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"

void GameManagerChests::DeclareFields(Fields& aFields)
{
    aFields.Authored("chestsCount", chestsCount)
        .Authored("chestOpenEffectReference", chestOpenEffectReference)
        .Injected(_game)
        .Injected(_pooler)
        .Injected(_soundManager)
        .Injected(_battleMaster);
}

void GameManagerChests::Awake()
{
    KeshInject::InjectMono(*this);
    GameManager* gm = GetComponent<GameManager>();
    _gameManager = gm ? gm : GameManager::Instance();
    _gameSettings = Settings::GetReference<GameSettings>();
    ShowCount();
}

GameControlPanelController* GameManagerChests::Panel() const
{
    Game* game = _game.Get();
    return game && game->hasMenu() ? game->menu().Get<GameControlPanelController>() : nullptr;
}

void GameManagerChests::OnEnable()
{
    if (GameManager* gm = _gameManager.Get()) gm->EventAddChest.Add(this, &GameManagerChests::OnAddChest);
    if (GameControlPanelController* panel = Panel()) panel->onChestClick.Add(this, &GameManagerChests::OpenChest);
}

void GameManagerChests::OnDisable()
{
    if (GameManager* gm = _gameManager.Get()) gm->EventAddChest.Remove(this, &GameManagerChests::OnAddChest);
    if (GameControlPanelController* panel = Panel()) panel->onChestClick.Remove(this, &GameManagerChests::OpenChest);
}

int GameManagerChests::Count() const { return chestsCount ? chestsCount->Value() : 0; }

void GameManagerChests::ShowCount()
{
    if (GameControlPanelController* panel = Panel()) panel->SetChestsCount(Count());
}

void GameManagerChests::OnAddChest()
{
    if (!chestsCount) return;
    const int count = chestsCount->Value();
    if (count < std::numeric_limits<int>::max()) chestsCount->SetValue(count + 1);
    ShowCount();
}

void GameManagerChests::OpenChest()
{
    // The button shows only while a chest is owned; a stray press must not take the count below zero.
    if (!chestsCount || chestsCount->Value() <= 0) return;
    SimpleHaptic::Vibrate(VibrateType::Strong);
    if (SoundManager* sound = _soundManager.Get(); sound && _gameSettings)
        sound->PlayAudioClip(_gameSettings->chestSoundName, 1, false);
    chestsCount->SetValue(chestsCount->Value() - 1);
    PayChestReward().Forget();
    GameControlPanelController* panel = Panel();
    if (GameControlPanelView* view = panel ? panel->view() : nullptr) {
        view->AnimateChest();
        view->StartChestCooldown(_gameSettings ? _gameSettings->chestCooldown : 0.0f);
    }
    if (AsyncPooler* pooler = _pooler.Get(); pooler && panel) {
        const Vector2 at = panel->GetChestPosition();
        pooler->Spawn(chestOpenEffectReference, Vector3(at.x, at.y, 0));
    }
    ShowCount();
}

Task<void> GameManagerChests::PayChestReward()
{
    const BattleData* battle = Settings::GetReference<BattleData>();
    AsyncPooler* pooler = _pooler.Get();
    Game* game = _game.Get();
    Canvas* canvas = game ? game->canvas.Get() : nullptr;
    if (!battle || !pooler || !canvas) {
        Log::Warning("GameManagerChests: no battle data, pool or UI canvas; the chest pays nothing");
        co_return;
    }
    IPoolObject* spawned = co_await pooler->SpawnAsync(battle->rewardCoinReference, canvas->transform(), Vector3::zero);
    SceneObject* object = spawned ? spawned->sceneObject() : nullptr;
    EnemyCoin* coin = object ? object->GetComponent<EnemyCoin>() : nullptr;
    if (!coin) {
        Log::Warning("GameManagerChests: the reward object has no EnemyCoin; the chest pays nothing");
        co_return;
    }
    coin->coinsCount = Random::Range(COINS_MIN, COINS_MAX_EXCLUSIVE);

    GameControlPanelController* panel = Panel();
    object->transform().localScale = Vector3::one;
    if (RectTransform* rect = object->rectTransform(); rect && panel) {
        const Vector2 chest = panel->GetChestPosition();
        const Camera* camera = Camera::main();
        const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, Vector3(chest.x, chest.y, 0));
        // The screen point goes back through the camera onto the coin object's plane: screen pixels are
        // not world units here.
        Vector2 local = screen;
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local)) local = screen;
        rect->SetAnchoredPosition(rect->anchoredPosition() + local);
    }

    Transform* target = panel ? panel->GetCoinPosition() : nullptr;
    Ref<EnemyCoin> coinRef(coin);
    Ref<Game> gameRef(game);
    Ref<AsyncPooler> poolerRef(pooler);
    Ref<GameManager> managerRef(_gameManager.Get());
    Ref<BattleMaster> battleRef(_battleMaster.Get());
    const AssetReference effect = battle->coinsEffectReference;
    coin->Init(target, [coinRef, gameRef, poolerRef, managerRef, battleRef, effect] {
        Game* g = gameRef.Get();
        GameControlPanelController* p = g && g->hasMenu() ? g->menu().Get<GameControlPanelController>() : nullptr;
        Transform* counter = p ? p->GetCoinPosition() : nullptr;
        if (AsyncPooler* pool = poolerRef.Get(); pool && counter) pool->Spawn(effect, counter->position());
        const BattleMaster* bm = battleRef.Get();
        const BattleData* data = Settings::GetReference<BattleData>();
        const StageData* stage = bm && data ? data->GetStage(bm->Stage()) : nullptr;
        const EnemyCoin* c = coinRef.Get();
        const int divisor = c ? c->coinsCount : 0;
        if (GameManager* gm = managerRef.Get(); gm && stage && divisor > 0)
            gm->CallEventMoneyChange(stage->chestReward / divisor);
        if (p) p->ShakeCoin();
    });
    coin->Claim(0);
}
