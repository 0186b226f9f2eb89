#pragma once
// A crowded battle in the real game, booted headless on a fresh save: the shipped hero fights stage 1 with a
// full board below, while the benchmark keeps a crowd of the shipped enemy kinds, 1,000 pooled bullets and
// 500 enemy coins in the air. Frame() is one frame of game logic (GameApp::Frame with null back ends);
// heap allocations are counted by the allocation counter (include this header in one source file only).
//
// How the counts are kept steady (all of it runs inside the timed frame, as a real battle this busy would):
// - Stage 1's own room is cleared with the battle's destroy-all event once the room has started. That also
//   stops the room's spawning and its cleared check, so the battle stays in its first room for good.
// - The crowd is made from the enemy templates, placed on screen in the right half, levelled up so that
//   no bullet kills one during a run, and sent walking at the hero. A walker that gets to the left end of
//   the band is put back by the band's width, so none ever reaches the hero and every enemy keeps walking.
// - Bullets are fired the way the hero's attack fires them (from the pool, out of the hero's muzzle, at the
//   weapon's speed and damage) at the crowd in turn; before each frame as many are fired as landed.
// - Coins come from a coin payer: an enemy hub with only the enemy's money component, whose death event
//   starts a real coin burst. Before each frame it dies once more for every burst's worth of coins that
//   reached the money counter. "Coins in flight" counts coin images not yet arrived, not bursts.
// The fire and pay rates that this takes are reported next to the frame cost, with the allocations made
// while firing and paying (the rest are the frame's own).
// Each size boots the game once and measures a fixed 300 frames (five seconds of play) after settling.
// Settling lasts past every one-off growth of steady play, so the measured frames are the steady ones: the
// coin bursts spread out, and the board's first merge hint (its lists grow on its first look at the board,
// helpHighlightInterval seconds after the board filled) has come and gone. The first run in a process and a
// later one then do the same work frame for frame (callgrind counts the same instructions).
#include "support/AllocationCounter.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "audio/SoundManager.h"
#include "battle/BattleMaster.h"
#include "battle/BattleState.h"
#include "battle/CharacterData.h"
#include "battle/WeaponData.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/characters/CharacterTemplates.h"
#include "battle/combat/Bullet.h"
#include "battle/combat/CharacterAttack.h"
#include "battle/combat/HeroShot.h"
#include "battle/spawning/BattleSpawnEnemies.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "core/GameApp.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "economy/coins/CharacterMoney.h"
#include "economy/coins/EnemyCoin.h"
#include "platform/BoxCollider2D.h"
#include "platform/Context.h"
#include "platform/DataAsset.h"
#include "platform/Instantiate.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "pools/AsyncPooler.h"
#include "pools/IPoolObject.h"
#include "util/ColliderExtensions.h"

namespace crowded_battle {
namespace fs = std::filesystem;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int BULLETS = 1000;
constexpr int COINS = 500;
// About 20 · 1.12^149 ≈ 4·10^8 health for the weakest kind: a run's bullets take a few thousand.
constexpr int CROWD_LEVEL = 150;
// The crowd walks in this band of world x; the hero stands at about -340 and no kind stops short of -30.
constexpr float CROWD_LEFT = 120;
constexpr float CROWD_RIGHT = 480;
// Time for the coin bursts to spread out: a burst lives about three seconds.
constexpr int SETTLE_FRAMES = 360;
// Past the board's first merge hint, a second after it.
inline int SettleFrames()
{
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    const float hint = settings ? settings->helpHighlightInterval : 0.0f;
    return std::max(SETTLE_FRAMES, static_cast<int>((hint + 1.0f) / FRAME));
}
constexpr int MEASURED_FRAMES = 300;

// What the benchmark keeps in the air, shared with the shots still waiting for their bullet.
struct Tally {
    int shotsWaiting = 0;
    std::vector<Ref<Bullet>> bullets;
    std::int64_t coinsPaid = 0;
    std::int64_t coinsArrived = 0;
    std::int64_t shotsFired = 0;
    std::int64_t burstsPaid = 0;
};

// One shot through the hero's own firing code, at a victim of the benchmark's choosing.
Task<void> Fire(std::shared_ptr<Tally> aTally, Ref<AsyncPooler> aPooler, const AssetReference* aBullet, Ref<CharacterMaster> aHero,
                Ref<Transform> aHand, Ref<CharacterMaster> aVictim, Ref<SoundManager> aSound)
{
    CharacterMaster* hero = aHero.Get();
    const WeaponData* weapon = hero ? hero->ActiveWeaponData() : nullptr;
    Transform* hand = aHand.Get();
    AsyncPooler* pooler = aPooler.Get();
    if (!weapon || !hand || !pooler) co_return;
    ++aTally->shotsFired;
    const Vector3 muzzle = HeroShot::Begin(*weapon, *hand, aSound.Get(), pooler);

    ++aTally->shotsWaiting;
    IPoolObject* pooled = co_await pooler->SpawnAsync(*aBullet, muzzle);
    --aTally->shotsWaiting;
    SceneObject* object = pooled ? pooled->sceneObject() : nullptr;
    Bullet* bullet = object ? object->GetComponent<Bullet>() : nullptr;
    CharacterMaster* victim = aVictim.Get();
    hero = aHero.Get();
    hand = aHand.Get();
    if (!bullet) co_return;
    if (!victim || !hero || !hand) {
        pooled->OnObjectReset();
        co_return;
    }
    HeroShot::Launch(*bullet, *hand, *weapon, *victim, aHero, aPooler);
    aTally->bullets.emplace_back(bullet);
    if (!weapon->shootAnimationName.empty()) hero->CallEventAddAnimation(weapon->shootAnimationName, CharacterAttack::SHOOT_TRACK, false);
}

class CrowdedBattle {
public:
    explicit CrowdedBattle(int aEnemies)
    {
        Context::Reset();
        _dir = fs::temp_directory_path() / ("fb-bench-battle-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        AppOptions o;
        o.headless = true;
        o.dataDir = (_dir / "data").string();
        o.contentDir = FB_SOURCE_DIR "/content";
        o.seed = 7;
        _app = std::make_unique<GameApp>(o);
        if (!_app->Boot()) throw std::runtime_error(_app->error());
        Scene& scene = _app->scene();
        _battle = scene.FindObjectOfType<BattleMaster>();
        _spawner = scene.FindObjectOfType<BattleSpawnEnemies>();
        _pooler = scene.FindObjectOfType<AsyncPooler>();
        _sound = scene.FindObjectOfType<SoundManager>();
        if (!_battle || !_spawner || !_pooler) throw std::runtime_error("the main scene has no battle or pool");

        // The first room starts once the scenery has scrolled in.
        for (int i = 0; i < 900 && _spawner->spawnedEnemies().empty(); ++i) _app->Frame(FRAME);
        if (_battle->BattleState() != BattleState::Battle || _spawner->spawnedEnemies().empty())
            throw std::runtime_error("stage 1's battle did not start its first room");
        _battle->CallEventDestroyAllEnemies();
        _app->Frame(FRAME);

        CharacterMaster* hero = _battle->PlayerCharacters().empty() ? nullptr : _battle->PlayerCharacters()[0].Get();
        CharacterAttack* attack = hero ? hero->GetComponent<CharacterAttack>() : nullptr;
        const WeaponLibrary* library = AssetRegistry::FindFirstOfExactType<WeaponLibrary>();
        if (!hero || !attack || !attack->handTransform || !hero->ActiveWeaponData() || !library)
            throw std::runtime_error("the hero has no weapon in hand");
        _hero = hero;
        _hand = attack->handTransform;
        _bulletReference = library->bulletReference;

        FillBoard();
        MakeCrowd(aEnemies);
        MakeCoinPayer();
        _listening += GameManager::Instance()->EventMoneyChange.Connect([tally = _tally](int) { ++tally->coinsArrived; });

        for (int i = 0, settle = SettleFrames(); i < settle; ++i) Frame();
        _settled = *_tally;
        _refillAllocations = 0;
    }
    ~CrowdedBattle()
    {
        _app.reset();
        Context::Reset();
        fs::remove_all(_dir);
    }
    CrowdedBattle(const CrowdedBattle&) = delete;
    CrowdedBattle& operator=(const CrowdedBattle&) = delete;

    void Frame()
    {
        const std::size_t before = AllocationCount();
        KeepCountsSteady();
        _refillAllocations += AllocationCount() - before;
        _app->Frame(FRAME);
    }

    // Counted in the scene, not in the tally.
    int BulletsInFlight() const
    {
        std::vector<Bullet*> bullets;
        _app->scene().FindObjectsOfType<Bullet>(bullets);
        return static_cast<int>(std::count_if(bullets.begin(), bullets.end(), [](const Bullet* b) { return b->IsFlying(); }));
    }
    int CoinsInFlight() const
    {
        std::vector<EnemyCoin*> bursts;
        _app->scene().FindObjectsOfType<EnemyCoin>(bursts);
        int coins = 0;
        for (const EnemyCoin* burst : bursts) coins += static_cast<int>(burst->coins().size()) - burst->coinsCollected();
        return coins;
    }
    int LivingEnemies() const
    {
        int alive = 0;
        for (const Ref<CharacterMaster>& e : _battle->Enemies())
            if (const CharacterMaster* enemy = e.Get(); enemy && !enemy->IsDead() && enemy->CanBeAttacked()) ++alive;
        return alive;
    }
    static int BoardItems()
    {
        int items = 0;
        for (const Ref<Cell>& cell : MergeBoard::Instance()->cells())
            if (cell->hasItem()) ++items;
        return items;
    }
    int EnemiesMade() const { return static_cast<int>(_crowd.size()); }
    Scene& scene() { return _app->scene(); }
    // Since the crowd settled.
    std::int64_t ShotsFired() const { return _tally->shotsFired - _settled.shotsFired; }
    std::int64_t BurstsPaid() const { return _tally->burstsPaid - _settled.burstsPaid; }
    std::size_t RefillAllocations() const { return _refillAllocations; }

private:
    void FillBoard()
    {
        MergeBoard* board = MergeBoard::Instance();
        for (const Ref<Cell>& cell : board->cells())
            if (Item* item = cell->item()) Destroy(item->gameObject());
        _app->Frame(FRAME);
        // 25 items in 8 levels: pairs on the board, so the merge hint has something to find.
        int i = 0;
        for (const Ref<Cell>& cell : board->cells())
            if (!cell->SpawnItem("weapon", 1 + (i++ % 8))) throw std::runtime_error("a board cell took no item");
        _app->Frame(FRAME);
    }

    void MakeCrowd(int aCount)
    {
        std::vector<const SceneObject*> kinds;
        for (const CharacterTemplates::Kind& kind : CharacterTemplates::Kinds())
            if (!kind.isPlayer) kinds.push_back(AssetReference{kind.guid}.Prototype());
        SceneObject* container = &_battle->enemiesContainer->gameObject();
        const BoxCollider2D* area = _spawner->spawnAreaBattle.Get();
        for (int i = 0; i < aCount; ++i) {
            SceneObject& object = Instantiate(*kinds[static_cast<std::size_t>(i) % kinds.size()], container);
            const float y = area ? ColliderExtensions::GetRandomPointInBounds(*area).y : 380.0f;
            const float x = CROWD_LEFT + (CROWD_RIGHT - CROWD_LEFT) * (static_cast<float>(i) + 0.5f) / static_cast<float>(aCount);
            object.transform().SetPosition(Vector3(x, y, 0));
            CharacterMaster* enemy = object.GetComponent<CharacterMaster>();
            enemy->CallEventSetLevel(CROWD_LEVEL);
            enemy->CallEventMoveTo(&_hero->transform());
            const Ref<CharacterMaster> ref(enemy);
            _listening += enemy->EventDie.Connect(_battle, [battle = Ref<BattleMaster>(_battle), ref] {
                if (BattleMaster* b = battle.Get()) std::erase(b->Enemies(), ref);
            });
            _battle->Enemies().push_back(ref);
            _crowd.push_back(ref);
        }
    }

    void MakeCoinPayer()
    {
        SceneObject& payer = SceneObject::Create("CoinPayer", &_battle->gameObject());
        payer.transform().SetPosition(Vector3((CROWD_LEFT + CROWD_RIGHT) * 0.5f, 380.0f, 0));
        CharacterMaster& master = payer.AddComponent<CharacterMaster>();
        master.data = _crowd.front()->data;
        payer.AddComponent<CharacterMoney>();
        master.CallEventSetLevel(1);  // pays what a stage-1 enemy pays
        _payer = &master;
        // One burst to learn how many coins a burst holds.
        master.CallEventDie();
        for (int i = 0; i < 3; ++i) _app->Frame(FRAME);
        const EnemyCoin* burst = _app->scene().FindObjectOfType<EnemyCoin>();
        if (!burst || burst->coins().empty()) throw std::runtime_error("the coin payer made no coin burst");
        _coinsPerBurst = static_cast<int>(burst->coins().size());
        _tally->coinsPaid = _coinsPerBurst;
        ++_tally->burstsPaid;
    }

    void KeepCountsSteady()
    {
        for (const Ref<CharacterMaster>& ref : _crowd) {
            CharacterMaster* enemy = ref.Get();
            if (!enemy) continue;
            Transform& t = enemy->transform();
            const Vector3 at = t.position();
            if (at.x < CROWD_LEFT) t.SetPosition(Vector3(at.x + (CROWD_RIGHT - CROWD_LEFT), at.y, at.z));
        }

        std::erase_if(_tally->bullets, [](const Ref<Bullet>& b) {
            const Bullet* bullet = b.Get();
            return !bullet || !bullet->IsFlying();
        });
        for (int inAir = static_cast<int>(_tally->bullets.size()) + _tally->shotsWaiting; inAir < BULLETS; ++inAir) {
            const Ref<CharacterMaster>& victim = _crowd[_nextVictim++ % _crowd.size()];
            Fire(_tally, _pooler, &_bulletReference, _hero, _hand, victim, _sound).Forget();
        }

        CharacterMaster* payer = _payer.Get();
        while (payer && _tally->coinsPaid - _tally->coinsArrived + _coinsPerBurst <= COINS) {
            _tally->coinsPaid += _coinsPerBurst;
            ++_tally->burstsPaid;
            payer->CallEventDie();
        }
    }

    fs::path _dir;
    std::unique_ptr<GameApp> _app;
    BattleMaster* _battle = nullptr;
    BattleSpawnEnemies* _spawner = nullptr;
    Ref<AsyncPooler> _pooler;
    Ref<SoundManager> _sound;
    Ref<CharacterMaster> _hero;
    Ref<Transform> _hand;
    AssetReference _bulletReference;
    std::vector<Ref<CharacterMaster>> _crowd;
    std::size_t _nextVictim = 0;
    Ref<CharacterMaster> _payer;
    int _coinsPerBurst = 0;
    std::shared_ptr<Tally> _tally = std::make_shared<Tally>();
    Tally _settled;
    std::size_t _refillAllocations = 0;
    Subscriptions _listening;
};
} // namespace crowded_battle

using crowded_battle::CrowdedBattle;
