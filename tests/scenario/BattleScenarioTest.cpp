// The battle in the shipped game, booted headless and played only through the input queue: a fresh save
// fights stage 1 by itself and comes back idle at stage 2; the attack button fires faster and drains energy;
// a defeat shows the game over screen and its restart raises the hero for the same stage; weapons equip from
// the player cell and the arsenal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/StageRoomPoint.h"
#include "battle/WeaponData.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterArsenal.h"
#include "battle/characters/CharacterHealth.h"
#include "battle/characters/CharacterMaster.h"
#include "board/Cell.h"
#include "board/ItemLibrary.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "economy/coins/EnemyCoin.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/ArsenalController.h"
#include "ui/AttackButton.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/GameOverController.h"
#include "ui/GameOverView.h"
#include "ui/InGameController.h"
#include "ui/InGameView.h"
#include "ui/Menu.h"
#include "ui/StageProgress.h"

namespace {
class BattleScenario : public PlayedGame {
protected:
    void Start()
    {
        BootPastTheStart();
        game = app->scene().FindObjectOfType<Game>();
        battle = app->scene().FindObjectOfType<BattleMaster>();
        ASSERT_TRUE(game && battle);
        panel = game->menu().Get<GameControlPanelController>();
        ASSERT_TRUE(panel && panel->view());
        ASSERT_FALSE(battle->PlayerCharacters().empty());
        hero = battle->PlayerCharacters()[0].Get();
        ASSERT_NE(hero, nullptr);
    }
    // Runs until aDone holds, a frame at a time, at most aLimit frames; the frames it took.
    template <class F>
    int RunUntil(F aDone, int aLimit)
    {
        int frames = 0;
        while (!aDone() && frames < aLimit) {
            Run(1);
            ++frames;
            WatchEnemies();
        }
        return frames;
    }
    // Every enemy that joins the battle is watched: each raise of its death pays its reward once.
    void WatchEnemies()
    {
        for (const Ref<CharacterMaster>& e : battle->Enemies()) {
            CharacterMaster* enemy = e.Get();
            // By handle: a new enemy may take a fallen one's address.
            const auto key = std::pair{e.Index(), e.Generation()};
            if (!enemy || watched.count(key)) continue;
            watched[key] = true;
            listening += enemy->EventDie.Connect([this, enemy] {
                ++deaths;
                expectedPay += Paid(*enemy);
            });
        }
    }
    static int CoinsInABurst()
    {
        const BattleData* data = Settings::GetReference<BattleData>();
        const SceneObject* prototype = data ? data->rewardCoinReference.Prototype() : nullptr;
        const EnemyCoin* coin = prototype ? prototype->GetComponent<EnemyCoin>() : nullptr;
        return coin ? coin->coinsCount : 0;
    }
    // Every coin of the burst pays the reward divided by the number of coins, rounded down.
    static int Paid(const CharacterMaster& aEnemy)
    {
        const int coins = CoinsInABurst();
        return coins > 0 ? aEnemy.data->GetRewardAmount(aEnemy.Level()) / coins * coins : 0;
    }
    std::string Analytics() const
    {
        std::ifstream in(dir / "data" / "analytics.jsonl");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static int Count(const std::string& aText, const std::string& aWhat)
    {
        int n = 0;
        for (auto at = aText.find(aWhat); at != std::string::npos; at = aText.find(aWhat, at + 1)) ++n;
        return n;
    }
    GameControlPanelView& Panel() const { return *panel->view(); }
    InGameView& InGame() const { return *game->menu().Get<InGameController>()->view(); }
    int LivingEnemyObjects() const
    {
        int n = 0;
        const SceneObject& container = battle->enemiesContainer->gameObject();
        for (int i = 0; i < container.childCount(); ++i) {
            const CharacterMaster* e = container.GetChild(i)->GetComponent<CharacterMaster>();
            if (e && Ref<CharacterMaster>(const_cast<CharacterMaster*>(e)) && !e->IsDead()) ++n;
        }
        return n;
    }
    // Screen-space rectangle of the hero on the game area: on screen when it lies inside the 1080×1920 frame.
    static bool OnScreen(const CharacterMaster& aCharacter)
    {
        const Vector3 p = Camera::WorldToScreen(Camera::MainView(), aCharacter.transform().position());
        const Vector3 max = Camera::WorldToScreen(Camera::MainView(), Vector3(540, 960, 0));
        return p.x > 0 && p.y > 0 && p.x < max.x && p.y < max.y;
    }

    Game* game = nullptr;
    BattleMaster* battle = nullptr;
    GameControlPanelController* panel = nullptr;
    CharacterMaster* hero = nullptr;
    std::map<std::pair<std::uint32_t, std::uint32_t>, bool> watched;
    int deaths = 0;
    int expectedPay = 0;
    Subscriptions listening;
};

TEST_F(BattleScenario, AFreshSaveFightsStageOneByItselfAndComesBackIdleAtStageTwo)
{
    Subscriptions listening;
    // No idle income, so every coin the money gains is an enemy's.
    UseContentCopy({{"data/GameSettings.json", {{"mpsInterval", 1000000}}}});
    Start();
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    EXPECT_TRUE(OnScreen(*hero));
    EXPECT_FALSE(Panel().generateButton->gameObject().activeInHierarchy() && Panel().mergeModePanel->alpha > 0.5f);
    const int start = Money();
    const BattleData* data = Settings::GetReference<BattleData>();
    const int rooms = static_cast<int>(data->GetStage(1)->battleEnemies.size());
    ASSERT_GE(CoinsInABurst(), 1);

    // At every room start the coins of the room before have all landed: the room move outlasts a burst.
    std::vector<std::pair<int, int>> atRoomStarts;  // (money gained, what the coin rule paid)
    int roomsSeen = 0;
    listening += battle->EventStartRoom.Connect([&] { atRoomStarts.emplace_back(Money() - start, expectedPay); });
    bool sawEnemies = false;
    bool sawCoins = false;
    int fightFrames = 0;
    std::vector<int> roomsOpened;
    listening += battle->EventRoomCompleted.Connect([&] { ++roomsSeen; });

    const int frames = RunUntil(
        [&] {
            sawEnemies = sawEnemies || !battle->Enemies().empty();
            // The picture of the fight: an enemy well inside the strip.
            if (fightFrames == 0 && battle->Room() == 0)
                for (const Ref<CharacterMaster>& e : battle->Enemies())
                    if (e && !e->IsDead() && e->transform().position().x < 470 && fightFrames == 0) {
                        fightFrames = 1;
                        Shot("battle-room-1.png");
                    }
            if (!sawCoins)
                if (EnemyCoin* coin = app->scene().FindObjectOfType<EnemyCoin>(); coin && coin->gameObject().activeInHierarchy()) sawCoins = true;
            return battle->BattleState() == BattleState::Idle;
        },
        300 * SECOND);
    ASSERT_EQ(battle->BattleState(), BattleState::Idle) << "stage 1 did not end in " << frames / SECOND << " s";
    EXPECT_FALSE(battle->IsHeroDown());
    EXPECT_TRUE(sawEnemies);
    EXPECT_TRUE(sawCoins);
    EXPECT_GT(deaths, 0);
    EXPECT_EQ(roomsSeen, rooms);
    ASSERT_EQ(static_cast<int>(atRoomStarts.size()), rooms + 1);  // every room, and the start that ends the stage
    for (const auto& [gained, paid] : atRoomStarts) EXPECT_EQ(gained, paid);
    EXPECT_GT(atRoomStarts.back().first, 0);

    // Every room marker of the strip opened.
    const StageProgress* strip = InGame().stageProgress.Get();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(static_cast<int>(strip->points().size()), rooms);
    for (const auto& point : strip->points()) EXPECT_TRUE(point && point->opened());

    const std::string analytics = Analytics();
    EXPECT_EQ(Count(analytics, "\"level_start\""), rooms + 1);
    EXPECT_NE(analytics.find("{\"event\":\"level_finish\",\"params\":{\"Stage\":\"1\"}"), std::string::npos) << analytics;
    const SaveBox record = SaveBoxLoader::Load();
    EXPECT_EQ(record.stage, 2);
    EXPECT_EQ(record.displayStage, 2);
    EXPECT_EQ(battle->Stage(), 2);
    EXPECT_EQ(InGame().stageText->text, "Stage 2");

    // The merge panel is back, and the idle enemies of stage 2 walk up to its border and stop there.
    Run(SECOND);
    EXPECT_GT(Panel().mergeModePanel->alpha, 0.99f);
    EXPECT_TRUE(Panel().generateButton->gameObject().activeInHierarchy());
    int idleSeen = RunUntil([&] { return !battle->Enemies().empty(); }, 5 * SECOND);
    ASSERT_FALSE(battle->Enemies().empty()) << idleSeen;
    EXPECT_EQ(battle->BattleState(), BattleState::Idle);
    Run(SECOND);
    Shot("stage-cleared.png");
}

TEST_F(BattleScenario, HoldingTheAttackButtonFiresFasterAndDrainsEnergyUntilItRunsOutOnce)
{
    Subscriptions listening;
    // Slimes that never fall and a hero who never does: there is always a target to fire at.
    UseContentCopy({{"data/battle/characters/EnemySlime.json", {{"baseHealth", 1000000}}},
                    {"data/battle/characters/Hero.json", {{"baseHealth", 1000000}}}});
    Start();
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    int shots = 0;
    listening += hero->EventAddAnimation.Connect([&](const std::string&, int aTrack, bool) {
        if (aTrack == 2) ++shots;
    });
    int outOfEnergy = 0;
    listening += hero->EventOutOfEnergy.Connect([&] { ++outOfEnergy; });
    // Wait for the first wave to be in range.
    RunUntil([&] { return shots > 0; }, 20 * SECOND);
    ASSERT_GT(shots, 0);
    const int fullEnergy = hero->energy;

    shots = 0;
    RunUntil([] { return false; }, 3 * SECOND);
    const int unheld = shots;

    const Vector2 button = PointOf(Panel().shootButton->gameObject());
    Finger::Push(InputEventType::PointerDown, button);
    shots = 0;
    RunUntil([] { return false; }, 3 * SECOND);
    const int held = shots;
    EXPECT_GT(held, unheld) << "held " << held << " against " << unheld;
    EXPECT_LT(hero->energy, fullEnergy);

    // Held until the energy is gone, and on: the warning comes once.
    RunUntil([&] { return hero->energy == 0; }, 30 * SECOND);
    EXPECT_EQ(hero->energy, 0);
    RunUntil([] { return false; }, 2 * SECOND);
    EXPECT_EQ(outOfEnergy, 1);
    Finger::Push(InputEventType::PointerUp, button);
    RunUntil([] { return false; }, 5 * SECOND);
    EXPECT_GT(hero->energy, 0);  // it comes back once the button is let go
}

TEST_F(BattleScenario, ADefeatShowsTheGameOverScreenAndItsRestartRaisesTheHeroForTheSameStage)
{
    // Slimes that shrug off the slingshot, and a hero of one hit point who falls to the first blow.
    UseContentCopy({{"data/battle/characters/Hero.json", {{"baseHealth", 1}, {"healthPerLevel", 0}}},
                    {"data/battle/characters/EnemySlime.json", {{"baseHealth", 1000000}}}});
    Start();
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    GameOverController* gameOver = game->menu().Get<GameOverController>();
    ASSERT_TRUE(gameOver && gameOver->view());

    RunUntil([&] { return hero->IsDead(); }, 120 * SECOND);
    ASSERT_TRUE(hero->IsDead());
    EXPECT_NE(Analytics().find("\"level_failed\""), std::string::npos);
    Run(SECOND);
    EXPECT_FALSE(gameOver->view()->IsVisible());
    RunUntil([&] { return gameOver->view()->IsVisible(); }, 2 * SECOND);
    EXPECT_TRUE(gameOver->view()->IsVisible());
    EXPECT_TRUE(battle->Enemies().empty());
    EXPECT_EQ(LivingEnemyObjects(), 0);
    const int stage = battle->Stage();
    const int displayStage = battle->DisplayStage();

    Run(SECOND);  // the screen's show animation
    Shot("game-over.png");
    Tap(gameOver->view()->restartButton->gameObject());
    Tap(gameOver->view()->restartButton->gameObject());  // a second press changes nothing
    Run(SECOND);
    EXPECT_EQ(battle->BattleState(), BattleState::Idle);
    EXPECT_FALSE(hero->IsDead());
    const CharacterHealth* health = hero->GetComponent<CharacterHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->Health(), health->MaxHealth());
    EXPECT_GT(health->Health(), 0);
    EXPECT_EQ(battle->Stage(), stage);
    EXPECT_EQ(battle->DisplayStage(), displayStage);
    EXPECT_FALSE(gameOver->view()->IsVisible());

    const int startsBefore = Count(Analytics(), "\"level_start\"");
    Tap(Panel().battleButton->gameObject());
    EXPECT_EQ(battle->BattleState(), BattleState::Battle);
    EXPECT_EQ(battle->Stage(), stage);
    EXPECT_EQ(battle->Room(), 0);
    EXPECT_EQ(Count(Analytics(), "\"level_start\",\"params\":{\"Stage\":\"1\"}"), startsBefore + 1);
}

TEST_F(BattleScenario, AWeaponDroppedOnThePlayerCellArmsTheHeroAndTheArsenalOpensOnlyBetweenBattles)
{
    Subscriptions listening;
    SeedSave(dir / "data", {{"stage", 2}});
    Start();
    ASSERT_EQ(battle->BattleState(), BattleState::Idle);
    const WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    const ItemLibrary* items = Settings::GetReference<ItemLibrary>();
    ASSERT_TRUE(weapons && items && weapons->weapons.size() > 3);
    const WeaponData* crossbow = weapons->weapons[3];
    MergeBoard* board = MergeBoard::Instance();
    ASSERT_NE(board, nullptr);

    // A crossbow as the board would hold it after three merges.
    Cell* empty = nullptr;
    for (const Ref<Cell>& c : board->cells())
        if (c && !c->hasItem()) {
            empty = c.Get();
            break;
        }
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->SpawnItem("weapon", 4), nullptr);
    Run(30);
    SceneObject* playerCell = app->scene().Find("BoardCanvas/PlayerCell");
    ASSERT_NE(playerCell, nullptr);
    Drag(empty->gameObject(), *playerCell);
    EXPECT_EQ(hero->ActiveWeaponData(), crossbow);
    EXPECT_FALSE(empty->hasItem());  // the weapon went into the hero's hands

    // The arsenal: a tap on the hero between battles.
    ArsenalController* arsenal = game->menu().Get<ArsenalController>();
    CharacterArsenal* heroArsenal = hero->GetComponent<CharacterArsenal>();
    ASSERT_TRUE(arsenal && arsenal->view() && heroArsenal && heroArsenal->arsenalButton);
    Tap(heroArsenal->arsenalButton->gameObject());
    Run(SECOND);
    EXPECT_TRUE(arsenal->view()->IsVisible());
    arsenal->Hide(true);
    Run(10);

    // In battle the next bullet lands with the crossbow's damage, and the hero is not an arsenal button.
    Tap(Panel().battleButton->gameObject());
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    int firstHit = 0;
    std::map<std::pair<std::uint32_t, std::uint32_t>, bool> hooked;
    RunUntil(
        [&] {
            for (const Ref<CharacterMaster>& e : battle->Enemies())
                if (CharacterMaster* enemy = e.Get(); enemy && !hooked.count(std::pair{e.Index(), e.Generation()})) {
                    hooked[std::pair{e.Index(), e.Generation()}] = true;
                    listening += enemy->EventDamage.Connect([&firstHit](int aValue) {
                        if (firstHit == 0) firstHit = aValue;
                    });
                }
            return firstHit != 0;
        },
        30 * SECOND);
    EXPECT_EQ(firstHit, crossbow->damage);
    Tap(heroArsenal->arsenalButton->gameObject());
    Run(SECOND);
    EXPECT_FALSE(arsenal->view()->IsVisible());

    // The equipped weapon survives a restart of the game (a new game has new assets: compare names).
    const std::string crossbowName = crossbow->name();
    app.reset();
    Context::Reset();
    Start();
    ASSERT_NE(hero->ActiveWeaponData(), nullptr);
    EXPECT_EQ(hero->ActiveWeaponData()->name(), crossbowName);
}
} // namespace

namespace {
struct Rect2 {
    float minX, minY, maxX, maxY;
    bool Overlaps(const Rect2& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};

class BattleLayout : public BattleScenario, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // What a player sees of a character: its sprites.
    static void SpriteRects(const CharacterMaster& aCharacter, std::vector<Rect2>& aOut)
    {
        std::vector<SpriteRenderer*> sprites;
        aCharacter.gameObject().GetComponentsInChildren<SpriteRenderer>(sprites);
        for (const SpriteRenderer* s : sprites) {
            if (!s->isActiveAndEnabled() || !s->sprite) continue;
            const Vector3 c = s->transform().position();
            const Vector3 scale = s->transform().lossyScale();
            const float hw = s->size.x * std::abs(scale.x) * 0.5f, hh = s->size.y * std::abs(scale.y) * 0.5f;
            aOut.push_back({c.x - hw, c.y - hh, c.x + hw, c.y + hh});
        }
    }
    static float GroupAlpha(const SceneObject& aObject)
    {
        float alpha = 1.0f;
        for (const Transform* t = &aObject.transform(); t; t = t->parent())
            if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) alpha *= g->alpha;
        return alpha;
    }
};

TEST_P(BattleLayout, NoVisibleControlCoversTheHeroTheEnemiesOrTheGroundDuringAFight)
{
    options.windowWidth = GetParam().first;
    options.windowHeight = GetParam().second;
    options.windowGiven = true;
    Start();
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    RunUntil([&] { return battle->Enemies().size() >= 2; }, 30 * SECOND);
    ASSERT_GE(battle->Enemies().size(), 2u);
    Run(SECOND);  // they walk in

    std::vector<Rect2> actors;
    SpriteRects(*hero, actors);
    for (const Ref<CharacterMaster>& e : battle->Enemies())
        if (e) SpriteRects(*e.Get(), actors);
    ASSERT_GE(actors.size(), 3u);
    const float feet = hero->transform().position().y;
    actors.push_back({-540, feet - 40, 540, feet});  // the ground they stand on

    std::vector<Graphic*> graphics;
    app->scene().FindObjectsOfType<Graphic>(graphics);
    int checked = 0;
    for (const Graphic* g : graphics) {
        const Canvas* canvas = g->canvas();
        const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        // The characters' own bars and the coins flying to the counter belong to the fight.
        if (!root || root->renderMode == CanvasRenderMode::WorldSpace) continue;
        if (g->gameObject().GetComponentInParent<EnemyCoin>(true)) continue;
        if (!g->isActiveAndEnabled() || g->drawColor().a * GroupAlpha(g->gameObject()) < 0.05f) continue;
        const RectTransform* rt = g->gameObject().rectTransform();
        if (!rt) continue;
        Vector3 c[4];
        rt->GetWorldCorners(c);
        const Rect2 r{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                      std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
        if (r.maxX - r.minX < 1 || r.maxY - r.minY < 1) continue;
        ++checked;
        for (const Rect2& a : actors)
            EXPECT_FALSE(r.Overlaps(a)) << g->gameObject().GetName() << " [" << r.minX << "," << r.minY << " – " << r.maxX << ","
                                        << r.maxY << "] covers [" << a.minX << "," << a.minY << " – " << a.maxX << "," << a.maxY << "]";
    }
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Windows, BattleLayout, ::testing::Values(std::pair{540, 960}, std::pair{720, 1560}),
                         [](const auto& aInfo) { return std::to_string(aInfo.param.first) + "x" + std::to_string(aInfo.param.second); });
} // namespace

namespace {
TEST_F(BattleScenario, AMergeThatOpensANewWeaponArmsTheHeroAndAnOldLevelDoesNot)
{
    SeedSave(dir / "data", {{"stage", 2}});
    Start();
    const WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    MergeBoard* board = MergeBoard::Instance();
    ASSERT_TRUE(weapons && board && weapons->weapons.size() > 2);
    std::vector<Cell*> empty;
    for (const Ref<Cell>& c : board->cells())
        if (c && !c->hasItem()) empty.push_back(c.Get());
    ASSERT_GE(empty.size(), 4u);
    for (int i = 0; i < 4; ++i) ASSERT_NE(empty[static_cast<std::size_t>(i)]->SpawnItem("weapon", 1), nullptr);
    Run(30);

    Drag(empty[0]->gameObject(), empty[1]->gameObject());
    EXPECT_EQ(hero->ActiveWeaponData(), weapons->weapons[1]);
    hero->CallEventChangeWeapon(weapons->weapons[0]);  // as if chosen in the arsenal
    Drag(empty[2]->gameObject(), empty[3]->gameObject());  // a second short bow opens nothing new
    EXPECT_EQ(hero->ActiveWeaponData(), weapons->weapons[0]);
    EXPECT_EQ(weapons->LastWeaponLevel(), 1);
}
} // namespace
