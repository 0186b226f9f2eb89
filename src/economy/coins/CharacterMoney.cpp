/*
 * Listens for its character's death and starts a coin burst that carries the reward. Two callbacks
 * do the accounting: takeOff records the whole burst as owed, and pay settles one coin's part at
 * each landing. Both capture the reward as a number, so neither needs the character afterwards.
 */
#include "economy/coins/CharacterMoney.h"

#include "audio/SoundManager.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "economy/GameManagerMoney.h"
#include "economy/coins/CoinBurst.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "pools/AsyncPooler.h"
#include "util/MoneyMath.h"

void CharacterMoney::DeclareFields(Fields& aFields)
{
    aFields.Authored("coinSpawnPosition", coinSpawnPosition)
        .Injected(_pooler)
        .Injected(_game)
        .Injected(_gameManager)
        .Injected(_money)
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
    // The character master is cached in Awake, so that has to run first. Without a master nothing
    // is connected and no reward is paid.
    if (CharacterMaster* m = _master.Get()) _subEventDie = m->EventDie.Connect(this, &CharacterMoney::OnDie);
}

void CharacterMoney::OnDisable()
{
    _subEventDie.Reset();
}

// Every death pays: a body struck again at zero health dies again and pays again.
void CharacterMoney::OnDie() { PayReward(); }

void CharacterMoney::PayReward()
{
    const CharacterMaster* master = _master.Get();
    if (!master || !master->data) {
        Log::Warning("CharacterMoney: no character data; the reward is not paid");
        return;
    }
    // Taken now: by the time the coins arrive the enemy may be gone.
    const int reward = master->data->GetRewardAmount(master->Level());
    const Transform* from = coinSpawnPosition.Get();
    CoinBurstSetup burst;
    burst.payer = "CharacterMoney";
    burst.game = Ref<Game>(_game.Get());
    burst.pooler = Ref<AsyncPooler>(_pooler.Get());
    burst.sound = Ref<SoundManager>(_soundManager.Get());
    burst.camera = _camera;
    burst.from = (from ? *from : transform()).position();
    burst.coinSound = COIN_SOUND;
    burst.coinSoundVolume = COIN_SOUND_VOLUME;
    // The callbacks hold these references and check them when they run, because the coins land
    // well after this method has returned.
    Ref<GameManager> manager(_gameManager.Get());
    Ref<GameManagerMoney> money(_money.Get());
    // A count of zero or less set in content would divide by zero; such a burst pays nothing.
    burst.takeOff = [money, reward](int aCoinsCount, int aImages) {
        // Uses the same whole division as pay, so the debt equals the sum of the landings. A
        // reward of 50 with a count of 20 gives 2 per coin, and 20 images owe 40; the remaining 10
        // is dropped.
        if (GameManagerMoney* m = money.Get(); m && aCoinsCount > 0) m->OweCoins(MoneyMath::Multiply(reward / aCoinsCount, aImages));
    };
    burst.pay = [manager, money, reward](int aCoinsCount) {
        if (aCoinsCount <= 0) return;
        // The money component settles the coin against the debt recorded at take-off. Without it
        // no debt was recorded, so the same share is sent as a plain money change.
        if (GameManagerMoney* m = money.Get()) m->PayOwedCoin(reward / aCoinsCount);
        else if (GameManager* gm = manager.Get()) gm->CallEventMoneyChange(reward / aCoinsCount);
    };
    CoinBurst::Pay(*this, std::move(burst)).Forget();
}
