/*
 * Runs one coin payout from spawn to landing. Pay waits for a pooled reward object, moves it to
 * the screen position of the source, gives it a landing callback, reports the take-off and then
 * releases the coins. The callback carries everything a landing needs, because Pay has finished by
 * the time coins arrive. CoinImages answers from the prototype alone, so a payer can work out its
 * debt before anything is spawned.
 */
#include "economy/coins/CoinBurst.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "battle/BattleData.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "economy/coins/EnemyCoin.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "pools/AsyncPooler.h"
#include "pools/IPoolObject.h"
#include "ui/FindUi.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"

namespace {
GameControlPanelController* PanelOf(Game* aGame)
{
    return FindUi<GameControlPanelController>(aGame);
}
} // namespace

int CoinBurst::CoinImages()
{
    const BattleData* battle = Settings::GetReference<BattleData>();
    // Reads the prototype's count because EnemyCoin makes that many images in Awake. No icon means
    // no images, and a negative count gives 0, just as the loop there would make none.
    const SceneObject* proto = battle ? battle->rewardCoinReference.Prototype() : nullptr;
    const EnemyCoin* coin = proto ? proto->GetComponent<EnemyCoin>() : nullptr;
    return coin && coin->coinIcon ? std::max(coin->coinsCount, 0) : 0;
}

// aOwner only gives the task its owner.
Task<void> CoinBurst::Pay([[maybe_unused]] Component& aOwner, CoinBurstSetup aSetup)
{
    const BattleData* battle = Settings::GetReference<BattleData>();
    AsyncPooler* pooler = aSetup.pooler.Get();
    Game* game = aSetup.game.Get();
    Canvas* canvas = game ? game->canvas.Get() : nullptr;
    if (!battle || !pooler || !canvas) {
        Log::Warning(std::string(aSetup.payer) + ": no battle data, pool or UI canvas; the reward is not paid");
        co_return;
    }
    IPoolObject* spawned = co_await pooler->SpawnAsync(battle->rewardCoinReference, canvas->transform(), Vector3::zero);
    SceneObject* object = spawned ? spawned->sceneObject() : nullptr;
    EnemyCoin* coin = object ? object->GetComponent<EnemyCoin>() : nullptr;
    if (!coin) {
        Log::Warning(std::string(aSetup.payer) + ": the reward object has no EnemyCoin; the reward is not paid");
        co_return;
    }
    // Changes only the divisor. The images were made earlier, so a drawn 6 on an object with 20
    // images still flies 20 coins.
    if (aSetup.drawnCoins > 0) coin->coinsCount = aSetup.drawnCoins;

    object->transform().SetLocalScale(Vector3::one);
    if (RectTransform* rect = object->rectTransform()) {
        // The screen point goes back through the camera onto the coin object's own plane (screen pixels are
        // not world units here), and the offset from where the pool put it moves it there whatever its anchors.
        const Camera* camera = aSetup.camera.Get();
        const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, aSetup.from);
        Vector2 local = screen;
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local)) local = screen;
        // Adds to the current position instead of replacing it: from (10, 0) with a local offset
        // of (200, -50) the object ends at (210, -50).
        rect->SetAnchoredPosition(rect->anchoredPosition() + local);
    }

    GameControlPanelController* panel = PanelOf(game);
    Ref<EnemyCoin> coinRef(coin);
    Ref<Game> gameRef = aSetup.game;
    Ref<AsyncPooler> poolerRef = aSetup.pooler;
    Ref<SoundManager> soundRef = aSetup.sound;
    coin->Init(panel ? panel->GetCoinPosition() : nullptr,
               // The battle data is an asset that lives as long as the game: its effect is referred to, not copied.
               [coinRef, gameRef, poolerRef, soundRef, effect = &battle->coinsEffectReference, sound = std::move(aSetup.coinSound),
                volume = aSetup.coinSoundVolume, pay = std::move(aSetup.pay)]() mutable {
                   // The panel is looked up again at each landing, since the one found at take-off
                   // may be gone. Without a panel the sparkle and the shake are skipped, but the
                   // coin still pays.
                   GameControlPanelController* p = PanelOf(gameRef.Get());
                   Transform* counter = p ? p->GetCoinPosition() : nullptr;
                   if (AsyncPooler* pool = poolerRef.Get(); pool && counter) pool->Spawn(*effect, counter->position());
                   if (SoundManager* s = soundRef.Get(); s && !sound.empty()) s->PlayAudioClip(sound, volume, false);
                   const EnemyCoin* c = coinRef.Get();
                   // A vanished coin object reports a count of 0, which a payer must not divide
                   // by.
                   if (pay) pay(c ? c->coinsCount : 0);
                   if (p) p->ShakeCoin();
               });
    // Comes before Claim so that the debt is on record before the first coin can land and pay from
    // it.
    if (aSetup.takeOff) aSetup.takeOff(coin->coinsCount, static_cast<int>(coin->coins().size()));
    coin->Claim(0);
}
