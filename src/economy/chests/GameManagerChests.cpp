/*
 * Turns saved chests into money in two steps, a debt recorded at opening and coins that pay it
 * off. OpenChest draws a divisor, fixes the share per coin, moves the count and the debt, and
 * hands the share to PayChestReward, whose burst calls PayCoin for each landing. Start settles
 * whatever debt the save still holds. Awake has to run before the rest, since it caches the game
 * manager that the subscriptions and payments go through.
 */
#include "economy/chests/GameManagerChests.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/StageData.h"
#include "board/ActionCommit.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "economy/GameManagerMoney.h"
#include "economy/coins/CoinBurst.h"
#include "persistence/IntVariable.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "pools/AsyncPooler.h"
#include "services/SimpleHaptic.h"
#include "ui/FindUi.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"
#include "util/MoneyMath.h"

void GameManagerChests::DeclareFields(Fields& aFields)
{
    aFields.Authored("chestsCount", chestsCount)
        .Authored("rewardOwed", rewardOwed)
        .Authored("chestOpenEffectReference", chestOpenEffectReference)
        .Injected(_game)
        .Injected(_pooler)
        .Injected(_soundManager)
        .Injected(_battleMaster);
}

void GameManagerChests::Awake()
{
    KeshInject::InjectMono(*this);
    _gameManager = GetComponent<GameManager>();
    _gameSettings = Settings::GetReference<GameSettings>();
    ShowCount();
}

// Looked up on each call rather than cached, and callers check for null, so chests are still
// counted and paid while no panel exists.
GameControlPanelController* GameManagerChests::Panel() const
{
    Game* game = _game.Get();
    return FindUi<GameControlPanelController>(game);
}

void GameManagerChests::OnEnable()
{
    // Connected on enable and dropped on disable, so a disabled component neither counts new
    // chests nor opens any.
    if (GameManager* gm = _gameManager.Get())
        _subEventAddChest = gm->EventAddChest.Connect(this, &GameManagerChests::OnAddChest);
    if (GameControlPanelController* panel = Panel())
        _subOnChestClick = panel->onChestClick.Connect(this, &GameManagerChests::OpenChest);
}

void GameManagerChests::OnDisable()
{
    _subEventAddChest.Reset();
    _subOnChestClick.Reset();
}

void GameManagerChests::Start() { PayOwed(); }

int GameManagerChests::Count() const { return chestsCount ? chestsCount->Value() : 0; }

void GameManagerChests::ShowCount()
{
    if (GameControlPanelController* panel = Panel()) panel->SetChestsCount(Count());
}

void GameManagerChests::OnAddChest()
{
    if (!chestsCount) return;
    chestsCount->SetValue(MoneyMath::Add(chestsCount->Value(), 1));
    ShowCount();
}

void GameManagerChests::OpenChest()
{
    // The button shows only while a chest is owned; a stray press must not take the count below zero.
    if (!chestsCount || chestsCount->Value() <= 0) return;
    SimpleHaptic::Vibrate(VibrateType::Strong);
    if (SoundManager* sound = _soundManager.Get(); sound && _gameSettings)
        sound->PlayAudioClip(_gameSettings->chestSoundName, 1, false);
    // The reward is fixed as the chest opens, so the coins still pay what was shown if the stage moves on
    // while they fly.
    const int drawn = Random::Range(COINS_MIN, COINS_MAX_EXCLUSIVE);
    // The share is a whole number, so the division drops the remainder: a stage reward of 100 with
    // 6 drawn gives 16 per coin. The draw is 5, 6 or 7, never 0, which keeps the division valid.
    const BattleMaster* battleMaster = _battleMaster.Get();
    const BattleData* battle = Settings::GetReference<BattleData>();
    const StageData* stage = battleMaster && battle ? battle->GetStage(battleMaster->Stage()) : nullptr;
    const int share = stage ? stage->chestReward / drawn : 0;
    {
        // The count and the debt change inside one commit, which closes before any coin flies. The
        // debt is the share times the number of images that will land, not times the drawn number:
        // a share of 16 with 20 images owes 320. It has to match what the landings pay, or PayCoin
        // would leave a remainder.
        ActionCommit commit;
        chestsCount->SetValue(chestsCount->Value() - 1);
        if (rewardOwed)
            rewardOwed->SetValue(MoneyMath::Add(rewardOwed->Value(), MoneyMath::Multiply(share, CoinBurst::CoinImages())));
    }
    PayChestReward(drawn, share);
    GameControlPanelController* panel = Panel();
    if (GameControlPanelView* view = panel ? panel->view() : nullptr) {
        view->AnimateChest();
        view->StartChestCooldown(_gameSettings ? _gameSettings->chestCooldown : 0.0f);
    }
    // The effect needs the panel as well as the pool, because the panel supplies the chest's
    // position.
    if (AsyncPooler* pooler = _pooler.Get(); pooler && panel) {
        const Vector2 at = panel->GetChestPosition();
        pooler->Spawn(chestOpenEffectReference, Vector3(at.x, at.y, 0));
    }
    ShowCount();
}

void GameManagerChests::PayChestReward(int aDrawnCoins, int aShare)
{
    CoinBurstSetup burst;
    burst.payer = "GameManagerChests";
    burst.game = Ref<Game>(_game.Get());
    burst.pooler = Ref<AsyncPooler>(_pooler.Get());
    burst.camera = Ref<Camera>(Camera::main());
    if (GameControlPanelController* panel = Panel()) {
        const Vector2 chest = panel->GetChestPosition();
        burst.from = Vector3(chest.x, chest.y, 0);
    }
    burst.drawnCoins = aDrawnCoins;
    // No clink per coin: the chest has its own sound.
    Ref<GameManagerChests> self(this);
    // The count passed by the burst is ignored, since the share was already fixed in OpenChest. If
    // the burst fails to start, this never runs and the debt stays saved for PayOwed.
    burst.pay = [self, aShare](int) {
        if (GameManagerChests* chests = self.Get()) chests->PayCoin(aShare);
    };
    CoinBurst::Pay(*this, std::move(burst)).Forget();
}

void GameManagerChests::PayCoin(int aShare)
{
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    // With no debt variable there is nothing to settle against, so the coin's share goes straight
    // to the money event.
    if (!rewardOwed) {
        gm->CallEventMoneyChange(aShare);
        return;
    }
    // Money and the debt move together, in one commit.
    ActionCommit commit;
    GameManagerMoney::PayFromOwed(*gm, *rewardOwed, aShare);
}

void GameManagerChests::PayOwed()
{
    if (GameManager* gm = _gameManager.Get(); gm && rewardOwed)
        GameManagerMoney::PayAllOwed(*gm, *rewardOwed, "GameManagerChests: paying {0} owed by chests opened in the last session");
}
