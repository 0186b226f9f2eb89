// The consumable buttons in the shipped game, booted headless and played only through the input queue: a
// heal bought in the shop gives back half the hero's health and cools the button down; the cooldown
// outlives a restart; the fire rain takes its damage off every enemy alive under falling fireballs; without
// units a tap in battle does nothing and between battles opens the shop's supplies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterHealth.h"
#include "battle/characters/CharacterMaster.h"
#include "board/theme/ItemOverlay.h"
#include "board/theme/ItemOverlayProgress.h"
#include "core/Game.h"
#include "economy/ConsumableData.h"
#include "economy/consumables/ConsumableCooldown.h"
#include "economy/consumables/ConsumableCount.h"
#include "economy/consumables/ConsumableHeal.h"
#include "economy/consumables/ConsumableMaster.h"
#include "economy/consumables/MissileFall.h"
#include "persistence/SaveableTimer.h"
#include "platform/Context.h"
#include "platform/ParticleSystem.h"
#include "platform/WallClock.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"
#include "ui/ShopController.h"
#include "ui/ShopItem.h"
#include "ui/ShopView.h"

namespace {
class Consumables : public PlayedGame {
protected:
    static constexpr std::int64_t START = 1'750'000'000;  // Unix seconds

    // The cooldowns run on the wall clock: a clock that keeps the game's own pace. Seeded, so a fight plays
    // the same way every run.
    Consumables()
    {
        options.wallClockSeconds = START;
        options.seed = 7;
    }
    void Start()
    {
        BootPastTheStart();
        game = app->scene().FindObjectOfType<Game>();
        battle = app->scene().FindObjectOfType<BattleMaster>();
        ASSERT_TRUE(game && battle);
        panel = game->menu().Get<GameControlPanelController>();
        shop = game->menu().Get<ShopController>();
        ASSERT_TRUE(panel && panel->view() && shop && shop->view());
        ASSERT_FALSE(battle->PlayerCharacters().empty());
        hero = battle->PlayerCharacters()[0].Get();
        ASSERT_NE(hero, nullptr);
        health = hero->GetComponent<CharacterHealth>();
        ASSERT_NE(health, nullptr);
        std::vector<ConsumableMaster*> buttons;
        app->scene().FindObjectsOfType<ConsumableMaster>(buttons);
        for (ConsumableMaster* b : buttons)
            if (b->consumableData) button[b->consumableData->id] = b;
        ASSERT_TRUE(button.count("heal") && button.count("missile")) << buttons.size() << " consumable buttons";
    }
    template <class F>
    int RunUntil(F aDone, int aLimit)
    {
        int frames = 0;
        while (!aDone() && frames < aLimit) {
            Run(1);
            ++frames;
        }
        return frames;
    }
    ConsumableMaster& Heal() const { return *button.at("heal"); }
    ConsumableMaster& Missile() const { return *button.at("missile"); }
    static ConsumableCooldown& Cooldown(const ConsumableMaster& aButton) { return *aButton.GetComponent<ConsumableCooldown>(); }
    static std::string CountText(const ConsumableMaster& aButton) { return aButton.GetComponent<ConsumableCount>()->countText->text; }
    static bool OverlayShown(const ConsumableMaster& aButton)
    {
        const ItemOverlay* overlay = Cooldown(aButton).overlay();
        return overlay && overlay->IsVisible();
    }
    // The ring of the timer overlay: the share of the cooldown still to wait.
    static float OverlayProgress(const ConsumableMaster& aButton)
    {
        const ItemOverlay* overlay = Cooldown(aButton).overlay();
        const ItemOverlayProgress* progress = overlay ? overlay->GetComponent<ItemOverlayProgress>() : nullptr;
        return progress && progress->progressImage ? progress->progressImage->fillAmount : -1.0f;
    }
    // The button takes no taps and wears its cooldown: overlay up, icon greyed.
    static void ExpectCoolingDown(const ConsumableMaster& aButton)
    {
        EXPECT_TRUE(Cooldown(aButton).coolingDown());
        EXPECT_TRUE(OverlayShown(aButton));
        EXPECT_EQ(aButton.iconImage->color, Cooldown(aButton).cooldownColor);
        EXPECT_FALSE(aButton.GetComponent<Image>()->raycastTarget);
    }
    static void ExpectReady(const ConsumableMaster& aButton)
    {
        EXPECT_FALSE(Cooldown(aButton).coolingDown());
        EXPECT_FALSE(OverlayShown(aButton));
        EXPECT_EQ(aButton.iconImage->color, Color::white);
        EXPECT_TRUE(aButton.GetComponent<Image>()->raycastTarget);
    }
    bool SoundStarted(const std::string& aName) const
    {
        const SoundManager* sound = app->scene().FindObjectOfType<SoundManager>();
        if (!sound) return false;
        for (const auto& [id, entry] : sound->sourceMedia())
            if (entry.AudioClipName == aName) return true;
        return false;
    }
    ShopItem* SuppliesRow(const std::string& aId) const
    {
        for (const Ref<ShopItem>& row : shop->view()->consumablesItems)
            if (row && row->consumableData() && row->consumableData()->id == aId) return row.Get();
        return nullptr;
    }
    void CloseShop()
    {
        Tap(shop->view()->closeButton->gameObject());
        Run(30);
        ASSERT_TRUE(shop->view()->IsHidden());
    }
    void StartBattle()
    {
        Tap(panel->view()->battleButton->gameObject());
        ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    }
    // The heal of the document: that share of the hero's maximum, halves to even.
    int DocumentHeal() const
    {
        return static_cast<int>(std::nearbyint(health->MaxHealth() * Heal().consumableData->value / 100.0));
    }

    Game* game = nullptr;
    BattleMaster* battle = nullptr;
    GameControlPanelController* panel = nullptr;
    ShopController* shop = nullptr;
    CharacterMaster* hero = nullptr;
    CharacterHealth* health = nullptr;
    std::map<std::string, ConsumableMaster*> button;
};

TEST(ConsumableHealAmount, IsTheShareOfTheMaximumRoundedHalfToEven)
{
    struct Case {
        int maxHealth, percent, amount;
    };
    for (const Case c : {Case{130, 25, 32}, Case{120, 50, 60}, Case{10, 25, 2}, Case{14, 25, 4}, Case{101, 50, 50},
                         Case{103, 50, 52}, Case{0, 50, 0}, Case{200, 100, 200}}) {
        SCOPED_TRACE(std::to_string(c.maxHealth) + " at " + std::to_string(c.percent) + "%");
        EXPECT_EQ(ConsumableHeal::HealAmount(c.maxHealth, c.percent), c.amount);
    }
}

TEST_F(Consumables, AHealBoughtInTheShopGivesBackHalfTheHerosHealthAndCoolsTheButtonDown)
{
    Subscriptions listening;
    // Enemies that never fall and hit softly, and a sturdier hero: it bleeds slowly and lives through the cooldown.
    const nlohmann::json soft = {{"baseHealth", 1000000}, {"baseDamage", 1}};
    UseContentCopy({{"data/battle/characters/EnemySlime.json", soft},
                    {"data/battle/characters/EnemyGoblin.json", soft},
                    {"data/battle/characters/EnemySkeleton.json", soft},
                    {"data/battle/characters/Hero.json", {{"baseHealth", 300}}}});
    SeedSave(dir / "data", {{"stage", 2}, {"Money_value", 1000}, {"Heal__count", 0}});
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(battle->BattleState(), BattleState::Idle);
    EXPECT_EQ(CountText(Heal()), "0");

    // Between battles, with none owned, the button opens the shop on its supplies.
    Tap(Heal().gameObject());
    Run(30);
    ASSERT_TRUE(shop->view()->IsVisible());
    EXPECT_TRUE(shop->view()->consumablesToggle->isOn());
    EXPECT_FALSE(shop->view()->weaponsToggle->isOn());
    ShopItem* row = SuppliesRow("heal");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->gameObject().activeInHierarchy());
    const int price = Heal().consumableData->price;
    Tap(row->button->gameObject());
    Tap(row->button->gameObject());
    EXPECT_EQ(Money(), 1000 - 2 * price);
    EXPECT_EQ(Heal().count(), 2);
    EXPECT_EQ(CountText(Heal()), "2");
    ASSERT_NO_FATAL_FAILURE(CloseShop());

    // In battle, once the slimes have taken more than a heal gives back.
    ASSERT_NO_FATAL_FAILURE(StartBattle());
    const int amount = DocumentHeal();
    ASSERT_GT(amount, 0);
    RunUntil([&] { return health->Health() < health->MaxHealth() - amount - 5; }, 120 * SECOND);
    ASSERT_LT(health->Health(), health->MaxHealth() - amount - 5);
    ASSERT_FALSE(hero->IsDead());

    int damageMeanwhile = 0;
    std::vector<int> heals;
    listening += hero->EventDamage.Connect([&](int aValue) { damageMeanwhile += aValue; });
    listening += hero->EventHeal.Connect([&](int aValue) { heals.push_back(aValue); });
    const int before = health->Health();
    Tap(Heal().gameObject());
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0], amount);
    EXPECT_EQ(health->Health(), before - damageMeanwhile + amount);
    EXPECT_EQ(Heal().count(), 1);
    EXPECT_EQ(CountText(Heal()), "1");
    EXPECT_TRUE(SoundStarted("heal"));
    EXPECT_TRUE(SaveableTimer::IsActiveTimer("timer_heal"));
    ExpectCoolingDown(Heal());
    EXPECT_NEAR(OverlayProgress(Heal()), 1.0f, 0.05f);
    ExpectReady(Missile());  // each button waits on its own

    // Taps during the wait are refused; the ring runs down as it goes.
    const float cooldown = Heal().consumableData->cooldown;
    Run(static_cast<int>(cooldown * 0.5f * SECOND));
    Tap(Heal().gameObject());
    EXPECT_EQ(heals.size(), 1u);
    EXPECT_EQ(Heal().count(), 1);
    ExpectCoolingDown(Heal());
    EXPECT_NEAR(OverlayProgress(Heal()), 0.5f, 0.05f);

    // It ends when the timer says, not sooner.
    const float left = Cooldown(Heal()).remaining();
    EXPECT_GT(left, 0.0f);
    const int frames = RunUntil([&] { return !Cooldown(Heal()).coolingDown(); }, static_cast<int>(cooldown * SECOND));
    EXPECT_NEAR(frames / static_cast<float>(SECOND), left, 2.0f / SECOND);
    Run(SECOND);  // the overlay's fade-out
    ExpectReady(Heal());
    EXPECT_FALSE(SaveableTimer::IsActiveTimer("timer_heal"));
    ASSERT_FALSE(hero->IsDead());
    Tap(Heal().gameObject());
    EXPECT_EQ(heals.size(), 2u);
    EXPECT_EQ(Heal().count(), 0);
}

TEST_F(Consumables, ACooldownCarriesOnAcrossARestartAndTheButtonWaitsItOut)
{
    SeedSave(dir / "data", {{"stage", 2}, {"Heal__count", 2}});
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(StartBattle());
    Tap(Heal().gameObject());
    ASSERT_EQ(Heal().count(), 1);
    ASSERT_TRUE(Cooldown(Heal()).coolingDown());
    const float cooldown = Heal().consumableData->cooldown;
    Run(5 * SECOND);
    const float leftAtQuit = Cooldown(Heal()).remaining();
    EXPECT_NEAR(leftAtQuit, cooldown - 5.0f, 0.1f);

    // Closed for 4 seconds, then started again: between battles, the stage is not won yet.
    const std::int64_t quitAt = (WallClock::NowTicks() - WallClock::UNIX_EPOCH_TICKS) / WallClock::TICKS_PER_SECOND;
    const float lostToRounding = static_cast<float>(WallClock::NowTicks() - WallClock::UNIX_EPOCH_TICKS -
                                                    quitAt * WallClock::TICKS_PER_SECOND) /
                                 static_cast<float>(WallClock::TICKS_PER_SECOND);
    app.reset();
    Context::Reset();
    button.clear();
    options.wallClockSeconds = quitAt + 4;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(battle->BattleState(), BattleState::Idle);
    EXPECT_EQ(Heal().count(), 1);
    // The boot took 1.5 s of the wall clock too.
    const float expected = leftAtQuit + lostToRounding - 4.0f - 1.5f;
    ExpectCoolingDown(Heal());
    EXPECT_NEAR(Cooldown(Heal()).remaining(), expected, 0.1f);
    EXPECT_NEAR(OverlayProgress(Heal()), expected / cooldown, 0.02f);
    ExpectReady(Missile());

    // Until it is over a tap neither uses a unit nor opens the shop.
    Tap(Heal().gameObject());
    Run(30);
    EXPECT_FALSE(shop->view()->IsVisible());
    EXPECT_EQ(Heal().count(), 1);
    const float left = Cooldown(Heal()).remaining();
    const int frames = RunUntil([&] { return !Cooldown(Heal()).coolingDown(); }, static_cast<int>(cooldown * SECOND));
    EXPECT_NEAR(frames / static_cast<float>(SECOND), left, 2.0f / SECOND);
    Run(SECOND);
    ExpectReady(Heal());
    Tap(Heal().gameObject());
    Run(30);
    EXPECT_TRUE(shop->view()->IsVisible());
    EXPECT_TRUE(shop->view()->consumablesToggle->isOn());
}

TEST_F(Consumables, TheFireRainTakesItsDamageOffEveryEnemyAliveUnderAFallingFireball)
{
    Subscriptions listening;
    // Slimes that take a few shots to fall, so a crowd gathers, but fewer than the strike takes.
    UseContentCopy({{"data/battle/characters/EnemySlime.json", {{"baseHealth", 50}}}});
    SeedSave(dir / "data", {{"stage", 2}, {"MissileStrike__count", 2}, {"Heal__count", 0}});
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Missile().count(), 2);
    ASSERT_NO_FATAL_FAILURE(StartBattle());

    // With none owned, a tap in battle does nothing at all: no heal, no wait, no shop.
    int heals = 0;
    listening += hero->EventHeal.Connect([&heals](int) { ++heals; });
    Tap(Heal().gameObject());
    Run(30);
    EXPECT_EQ(heals, 0);
    EXPECT_EQ(Heal().count(), 0);
    ExpectReady(Heal());
    EXPECT_FALSE(shop->view()->IsVisible());

    // Fired before the first wave is in: no one to hit, but the unit, the sound and the wait are spent.
    ASSERT_TRUE(battle->Enemies().empty());
    Tap(Missile().gameObject());
    EXPECT_EQ(Missile().count(), 1);
    EXPECT_TRUE(SoundStarted("fire_rain"));
    ExpectCoolingDown(Missile());
    const float cooldown = Missile().consumableData->cooldown;
    RunUntil([&] { return !Cooldown(Missile()).coolingDown(); }, static_cast<int>((cooldown + 1) * SECOND));
    ASSERT_FALSE(Cooldown(Missile()).coolingDown());

    // Wait for a crowd, most of it in sight.
    const auto inSight = [&] {
        return std::count_if(battle->Enemies().begin(), battle->Enemies().end(),
                             [](const Ref<CharacterMaster>& e) { return e && e->transform().position().x < 480.0f; });
    };
    RunUntil([&] { return battle->Enemies().size() >= 3 && inSight() >= 2; }, 60 * SECOND);
    ASSERT_GE(battle->Enemies().size(), 3u);
    const int damage = Missile().consumableData->value;
    std::map<const CharacterMaster*, std::vector<int>> hits;
    std::map<const CharacterMaster*, int> healthAtTap;
    std::vector<Vector3> struckAt;
    for (const Ref<CharacterMaster>& e : battle->Enemies()) {
        CharacterMaster* enemy = e.Get();
        ASSERT_NE(enemy, nullptr);
        listening += enemy->EventDamage.Connect([&hits, &struckAt, enemy, damage](int aValue) {
            hits[enemy].push_back(aValue);
            if (aValue == damage) struckAt.push_back(enemy->transform().position());
        });
        healthAtTap[enemy] = enemy->GetComponent<CharacterHealth>()->Health();
    }
    // All of them fall to it.
    for (const auto& [enemy, life] : healthAtTap) ASSERT_LE(life, damage);
    Tap(Missile().gameObject());
    EXPECT_EQ(Missile().count(), 0);
    for (const auto& [enemy, life] : healthAtTap) {
        SCOPED_TRACE(enemy->data->name());
        // Exactly one blow of the strike's damage each (a bullet in the same frames hits for its own).
        ASSERT_FALSE(hits[enemy].empty());
        EXPECT_EQ(std::count(hits[enemy].begin(), hits[enemy].end(), damage), 1);
        EXPECT_TRUE(enemy->IsDead());
        EXPECT_EQ(enemy->GetComponent<CharacterHealth>()->Health(), 0);
    }
    ExpectCoolingDown(Missile());

    // A fireball comes down on each of them, from the sky to where it stood, and bursts there.
    std::vector<MissileFall*> falls;
    bool seenFalling = false;
    RunUntil(
        [&] {
            falls.clear();
            app->scene().FindObjectsOfType<MissileFall>(falls);
            for (const MissileFall* f : falls)
                seenFalling = seenFalling || (f->fireball->gameObject().activeInHierarchy() && f->fireball->localPosition.y > 0.0f);
            return std::any_of(falls.begin(), falls.end(), [](const MissileFall* f) { return f->landed(); });
        },
        SECOND);
    EXPECT_TRUE(seenFalling);
    ASSERT_EQ(falls.size(), healthAtTap.size());
    const Vector3 offset = Missile().consumableData->effectOffset;
    for (const MissileFall* f : falls) {
        const Vector3 at = f->transform().position();
        EXPECT_TRUE(std::any_of(struckAt.begin(), struckAt.end(), [&](Vector3 p) { return (p + offset - at).magnitude() < 1.0f; }))
            << at.x << "," << at.y;
    }
    Shot("consumables.png");  // the first has burst, the others are still coming down
    RunUntil([&] { return std::all_of(falls.begin(), falls.end(), [](const MissileFall* f) { return f->landed(); }); }, SECOND);
    for (const MissileFall* f : falls) {
        EXPECT_TRUE(f->landed());
        EXPECT_FALSE(f->fireball->gameObject().activeSelf());
        EXPECT_TRUE(f->blast->isPlaying());
    }
}

TEST_F(Consumables, ALongPressOrASlideIsNoTapAndBetweenBattlesATapOpensTheSuppliesWhateverTheCount)
{
    SeedSave(dir / "data", {{"stage", 2}});
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(battle->BattleState(), BattleState::Idle);
    ASSERT_EQ(Heal().count(), 1);  // a fresh save comes with one of each

    // Held for half a second: neither the shop nor a use.
    finger.Tap(PointOf(Heal().gameObject()), SECOND / 2);
    Run(30);
    EXPECT_FALSE(shop->view()->IsVisible());
    EXPECT_EQ(Heal().count(), 1);

    // A finger that slides off the button takes the press back; the button stays where it is.
    const Vector3 place = Heal().transform().position();
    finger.Drag(PointOf(Heal().gameObject()), PointOf(Heal().gameObject()) + Vector2(180, 0));
    Run(30);
    EXPECT_FALSE(shop->view()->IsVisible());
    EXPECT_EQ((Heal().transform().position() - place).magnitude(), 0.0f);

    // A tap with one owned still opens the shop between battles and spends nothing.
    Tap(Missile().gameObject());
    Run(30);
    ASSERT_TRUE(shop->view()->IsVisible());
    EXPECT_TRUE(shop->view()->consumablesToggle->isOn());
    EXPECT_EQ(Missile().count(), 1);
    ExpectReady(Missile());
    // Closed and opened from the Shop button, it shows the weapons again.
    ASSERT_NO_FATAL_FAILURE(CloseShop());
    Tap(panel->view()->shopButton->gameObject());
    Run(30);
    ASSERT_TRUE(shop->view()->IsVisible());
    EXPECT_TRUE(shop->view()->weaponsToggle->isOn());
}
} // namespace
