// The battle's balance, worked out from the shipped content by the paper model of BalanceModel: the rules the
// content is held to, and docs/balance.md, which is this model's table and must match it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BalanceModel.h"
#include "battle/CharacterData.h"
#include "battle/StageData.h"
#include "battle/WeaponData.h"
#include "board/ItemChain.h"
#include "core/GameApp.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "app/GameTypes.h"
#include "economy/chests/GameManagerChests.h"
#include "platform/DataAsset.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "support/EngineFixture.h"
#include "util/Strings.h"
#include "support/ShippedScene.h"

namespace {
const char* const DOC_PATH = FB_SOURCE_DIR "/docs/balance.md";
// The stage rows of the bot's balance report (tools/balance), which the stage table takes in.
const char* const BOT_STAGES_PATH = FB_SOURCE_DIR "/docs/balance-bot.csv";

struct BotStage {
    int reachedBy = 0, runs = 0;
    double p50 = -1;
    int deaths = 0;
};

std::map<int, BotStage> ReadBotStages()
{
    std::map<int, BotStage> stages;
    std::ifstream in(BOT_STAGES_PATH);
    std::string line;
    std::getline(in, line);  // stage,reached_by,runs,p10_seconds,p50_seconds,p90_seconds,p50_stage_seconds,deaths
    while (std::getline(in, line)) {
        std::vector<double> v;
        std::stringstream fields(line);
        for (std::string f; std::getline(fields, f, ',');) v.push_back(std::atof(f.c_str()));
        if (v.size() != 8) continue;
        stages[static_cast<int>(v[0])] = {static_cast<int>(v[1]), static_cast<int>(v[2]), v[4], static_cast<int>(v[7])};
    }
    return stages;
}

std::string BotReachCell(const BotStage& aStage)
{
    if (aStage.runs == 0) return "—";
    if (aStage.p50 < 0) return "not at the median (" + std::to_string(aStage.reachedBy) + " of " + std::to_string(aStage.runs) + ")";
    const int s = static_cast<int>(aStage.p50 + 0.5);
    char b[32];
    std::snprintf(b, sizeof b, "%d:%02d", s / 60, s % 60);
    return b;
}
const int TABLE_WEAPONS[] = {1, 3, 6, 9, 12};

std::string Printf(const char* aFormat, double aValue)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, aFormat, aValue);
    return buffer;
}

std::string Seconds(double aSeconds) { return Printf("%.0f s", aSeconds); }

std::string PlayCell(const BalanceModel::Play& aPlay)
{
    return aPlay.cleared ? Seconds(aPlay.seconds) : "falls at " + Seconds(aPlay.seconds);
}

// "12 slime L2, 5 goblin L2": the stage's enemies by kind and level, in order of first appearance.
std::string EnemiesCell(const BalanceModel& aModel, const StageData& aStage)
{
    std::vector<std::pair<std::string, int>> order;
    std::map<std::pair<std::string, int>, int> counts;
    for (const auto& room : aStage.battleEnemies)
        for (const auto& group : room.enemies) {
            const auto key = std::make_pair(aModel.KindOf(group.enemyReference.guid)->name, group.enemyLevel);
            if (counts[key] == 0) order.push_back(key);
            counts[key] += group.count;
        }
    std::string cell;
    for (const auto& key : order)
        cell += (cell.empty() ? "" : ", ") + std::to_string(counts[key]) + " " + key.first + " L" + std::to_string(key.second);
    return cell;
}

std::string BalanceDoc(const BalanceModel& aModel)
{
    std::ostringstream doc;
    const auto steady = aModel.SteadyPlayers();
    const int coins = aModel.coinsCount();
    doc << "# Balance\n\n"
           "Generated from the shipped content by `tests/battle/BalanceTest.cpp`; do not edit it by hand. After a change\n"
           "to the battle content, the weapons or the Forge prices, rewrite it with\n"
           "`FB_WRITE_BALANCE=1 build/release/tests/fb_tests --gtest_filter='BalanceTest.*'` (the test fails while this\n"
           "file and the content disagree). How the numbers are worked out is below the tables.\n\n"
           "## Stages\n\n"
           "Health and coins are the totals of the stage's rooms. The weapon columns are the expected time to clear the\n"
           "stage with that weapon and no input, or when the hero falls. The next five columns follow the steady player.\n"
           "The last two are measured: when the median run of the `--autoplay` bot reaches the stage (minutes:seconds of\n"
           "game time from a fresh save) and how often the hero fell on it over all runs, from `docs/balance-bot.md`,\n"
           "which `build/release/forgebound-balance` writes (it plays the built game on many seeds; rerun it, then this\n"
           "test's rewrite, after a change to the content).\n\n";
    doc << "| Stage | Rooms | Waves | Enemies | Health | Coins |";
    for (int level : TABLE_WEAPONS) doc << " " << level << " " << Strings::Get(aModel.weapons()[static_cast<std::size_t>(level - 1)]->title) << " |";
    doc << " Steady weapon | Steady clear | Forge price | Coins buy | To the next weapon | Bot reaches it | Bot falls on it |\n";
    doc << "|---|---|---|---|---|---|";
    for (std::size_t i = 0; i < std::size(TABLE_WEAPONS); ++i) doc << "---|";
    doc << "---|---|---|---|---|---|---|\n";
    const std::map<int, BotStage> bot = ReadBotStages();
    for (std::size_t n = 0; n < aModel.stages().size(); ++n) {
        const StageData& stage = *aModel.stages()[n];
        std::size_t waves = 0;
        for (const auto& room : stage.battleEnemies) waves += room.enemies.size();
        doc << "| " << n + 1 << " | " << stage.battleEnemies.size() << " | " << waves << " | " << EnemiesCell(aModel, stage) << " | "
            << aModel.StageHealth(stage) << " | " << aModel.StageCoins(stage) << " |";
        for (int level : TABLE_WEAPONS) doc << " " << PlayCell(aModel.PlayStage(stage, level)) << " |";
        const BalanceModel::Steady& s = steady[n];
        const BalanceModel::Play play = aModel.PlayStage(stage, s.weaponLevel);
        doc << " " << s.weaponLevel << " " << Strings::Get(aModel.weapons()[static_cast<std::size_t>(s.weaponLevel - 1)]->title) << " | "
            << PlayCell(play);
        if (play.cleared) doc << ", " << play.healthLeft << "/" << play.maxHealth << " health left";
        doc << " | " << s.nextPrice << " | " << s.coinsBuy << " | ";
        if (s.purchasesToNext > 0) doc << s.purchasesToNext << " for " << s.costToNext << " | ";
        else doc << "— | ";
        const auto measured = bot.find(static_cast<int>(n + 1));
        if (measured == bot.end()) doc << "— | — |\n";
        else doc << BotReachCell(measured->second) << " | " << measured->second.deaths << " |\n";
    }

    doc << "\n## Enemy kinds\n\n"
           "Base numbers are level 1; a level L multiplies health, damage and reward by 1.12^(L − 1), rounded. The\n"
           "crossing is the walk from the right screen edge to the hero. The last column lists the levels the stages\n"
           "use (between battles too) with the health and the coins at each.\n\n"
           "| Kind | Speed | Crossing | Health | Damage | Reward | Used at |\n|---|---|---|---|---|---|---|\n";
    for (const BalanceModel::Kind& kind : aModel.kinds()) {
        std::set<int> levels;
        for (const StageData* stage : aModel.stages()) {
            for (const auto& room : stage->battleEnemies)
                for (const auto& group : room.enemies)
                    if (aModel.KindOf(group.enemyReference.guid) == &kind) levels.insert(group.enemyLevel);
            for (const auto& idle : stage->idleEnemies)
                if (aModel.KindOf(idle.enemyReference.guid) == &kind) levels.insert(idle.enemyLevel);
        }
        std::string used;
        for (int level : levels)
            used += (used.empty() ? "" : "; ") + ("L" + std::to_string(level) + ": " + std::to_string(kind.data->GetHealth(level)) +
                                                  " health, " + std::to_string(aModel.CoinsPaid(*kind.data, level)) + " coins");
        const CharacterData& d = *kind.data;
        doc << "| " << kind.name << " | " << Printf("%.0f", d.baseSpeed) << " | "
            << Printf("%.1f s", (aModel.screenRight() - aModel.heroX()) / d.baseSpeed) << " | " << d.baseHealth << " | "
            << d.baseDamage << " | " << d.baseRewardAmount << " | " << used << " |\n";
    }

    const BalanceModel::Kind& anyKind = aModel.kinds().front();
    doc << "\n## How the numbers are worked out\n\n"
           "**Coins.** An enemy pays its reward as a burst of " << coins << " coins, each worth reward / " << coins << " in whole coins.\n"
           "Every reward is authored to be a multiple of " << coins << " at each level it is used at, so nothing is lost to\n"
           "the division. The coins column counts the battle's enemies only; chests and the enemies that come between\n"
           "battles pay extra. Past the last stage the battle repeats it, the enemies raised by the settings' per-stage\n"
           "level step (now 0: the repeats keep the last stage's own levels and coins).\n\n"
           "**Clear time.** The model plays each room at 60 steps a second by the battle's own rules, with no input:\n\n"
           "- A room move takes " << Printf("%.2f", aModel.MoveSeconds()) << " s: the room distance at the hero's speed, to the whole frame. A stage\n"
           "  of n rooms makes n + 1 moves, into each room and out of the last.\n"
           "- Each group's enemies appear at its delay and then one mean interval apart. They come in at\n"
           "  x = " << Printf("%.0f", aModel.spawnX()) << " and walk at their own speed until they stand at their stop distance from the hero\n"
           "  (x = " << Printf("%.0f", aModel.heroX()) << "). A room ends once its last group is through and every enemy is dead.\n"
           "- The hero fires at the weapon's normal rate at the nearest enemy that has come on screen, choosing again\n"
           "  every 0.1 s. A bullet lands after its flight with the weapon's damage: whole shots count, and a shot still\n"
           "  in the air when its victim dies is wasted.\n"
           "- An enemy that reaches the hero strikes once per attack clip, " << Printf("%.2f", anyKind.firstBlow) << " s after it arrives and then every\n"
           "  " << Printf("%.2f", anyKind.blowEvery) << " s. The hero's health carries from room to room and is whole again only when the stage is\n"
           "  completed; \"falls at\" is when the model's hero dies.\n\n"
           "The battle scenario test plays the first stage in the real game and holds this model's time to it.\n\n"
           "**Steady player.** The stages are tuned for a player who opens one weapon level for every stage cleared\n"
           "and merges every pair, so from the third stage on each stage asks for the next weapon: with no input weapon\n"
           "n is the weakest that clears stage n. The board starts with one slingshot. The Forge sells the level "
        << aModel.spawnLevelOffset()
        << " below the\n"
           "best weapon opened (the first level until then), at that level's base price × 1.12^(purchases made at that\n"
           "level), so from the fourth weapon a new level is " << (1 << aModel.spawnLevelOffset())
        << " purchases. \"Forge price\" is what the Forge asks as the\n"
           "stage begins; \"coins buy\" is how many purchases in a row the stage's coins pay for from there, merging as\n"
           "they go; \"to the next weapon\" is what the purchases that open the next level cost. A clear pays only part\n"
           "of that: the rest is the idle income of the board, the coins of the tries that fall short and the enemies\n"
           "between battles, so a level takes minutes of play, and more minutes each stage. How many is measured, not\n"
           "modelled: the bot columns.\n\n"
           "**What the test holds the content to.** Every enemy pays whole coins, at least one a coin, even from a\n"
           "burst that a chest has left dividing by 7. The model's Forge prices are the Forge's own. The first stage\n"
           "takes 45 to 180 s with the slingshot and no input. The slingshot alone falls on stages 3 and 4; from the\n"
           "third stage each stage is cleared by the steady player's weapon and not by the one below it. Each stage\n"
           "holds more health and pays more coins than the one before. A room move takes 3 to 5 s, and every kind\n"
           "crosses the strip in 3 to 6 s. The top weapon clears every one of the 60 stages past the last, so a long\n"
           "run never walls.\n";
    return doc.str();
}

class BalanceTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        LoadShippedScene(*scene);
        model = std::make_unique<BalanceModel>();
        ASSERT_TRUE(model->error().empty()) << model->error();
        ASSERT_GE(model->stages().size(), 4u);
    }
    const StageData& Stage(int aNumber) const { return *model->stages()[static_cast<std::size_t>(aNumber - 1)]; }

    std::unique_ptr<BalanceModel> model;
};
} // namespace

TEST_F(BalanceTest, EveryEnemyPaysWholeCoinsAtEachLevelItIsAuthoredAt)
{
    const int coins = model->coinsCount();
    ASSERT_GT(coins, 0);
    // A chest sets a divisor of its own on the pooled burst, and the next enemy that reuses it divides by that.
    const int chestDivisor = GameManagerChests::COINS_MAX_EXCLUSIVE - 1;
    for (std::size_t n = 0; n < model->stages().size(); ++n) {
        const StageData& stage = *model->stages()[n];
        auto check = [&](const std::string& aGuid, int aLevel) {
            const BalanceModel::Kind* kind = model->KindOf(aGuid);
            ASSERT_NE(kind, nullptr);
            const int reward = kind->data->GetRewardAmount(aLevel);
            SCOPED_TRACE("stage " + std::to_string(n + 1) + ", " + kind->name + " L" + std::to_string(aLevel) + ", reward " +
                         std::to_string(reward));
            EXPECT_EQ(reward % coins, 0) << "the division by " << coins << " drops part of the reward";
            EXPECT_GE(reward / coins, 1);
            EXPECT_GE(reward / chestDivisor, 1);
        };
        for (const auto& room : stage.battleEnemies)
            for (const auto& group : room.enemies) check(group.enemyReference.guid, group.enemyLevel);
        for (const auto& idle : stage.idleEnemies) check(idle.enemyReference.guid, idle.enemyLevel);
    }
}

TEST_F(BalanceTest, TheSteadyPlayerOpensAWeaponAStageAtTheForgesOwnPrices)
{
    const auto steady = model->SteadyPlayers();
    ASSERT_EQ(steady.size(), model->stages().size());
    ItemChain* forge = model->forge();
    ASSERT_NE(forge, nullptr);
    const int perLevel = 1 << model->spawnLevelOffset();
    for (std::size_t n = 0; n < steady.size(); ++n) {
        SCOPED_TRACE("stage " + std::to_string(n + 1));
        EXPECT_EQ(steady[n].weaponLevel, static_cast<int>(n) + 1);
        const int index = model->ForgeIndex(steady[n].weaponLevel - 1);
        // The model's price is the Forge's own, with the steady player's purchases counted on the real chain.
        EXPECT_EQ(steady[n].nextPrice, forge->GetPrice(index));
        long long cost = 0;
        for (int i = 0; i < steady[n].purchasesToNext; ++i) {
            cost += forge->GetPrice(index);
            forge->IncreaseSpawnCount(index);
        }
        EXPECT_EQ(steady[n].costToNext, cost);
        // Until the Forge moves off the first level a new weapon takes fewer; after that, 2^offset each, up to the top.
        const bool belowTop = steady[n].weaponLevel < static_cast<int>(model->weapons().size());
        EXPECT_EQ(steady[n].purchasesToNext > 0, belowTop);
        if (belowTop && steady[n].weaponLevel > model->spawnLevelOffset()) {
            EXPECT_EQ(steady[n].purchasesToNext, perLevel);
        }
    }
}

TEST_F(BalanceTest, TheFirstStageTakesOneToThreeMinutesWithTheSlingshotAndNoInput)
{
    const BalanceModel::Play play = model->PlayStage(Stage(1), 1);
    EXPECT_TRUE(play.cleared) << "the hero falls at " << play.seconds << " s";
    EXPECT_GE(play.seconds, 45.0);
    EXPECT_LE(play.seconds, 180.0);
}

TEST_F(BalanceTest, TheSlingshotAloneFallsOnStagesThreeAndFourAndEachStageAsksForTheNextWeapon)
{
    for (int n : {3, 4}) {
        const BalanceModel::Play play = model->PlayStage(Stage(n), 1);
        EXPECT_FALSE(play.cleared) << "stage " << n << " cleared with the slingshot in " << play.seconds << " s";
    }
    const auto steady = model->SteadyPlayers();
    int previousHealth = 0, previousCoins = 0;
    for (std::size_t n = 0; n < steady.size(); ++n) {
        SCOPED_TRACE("stage " + std::to_string(n + 1) + " with weapon " + std::to_string(steady[n].weaponLevel));
        const StageData& stage = *model->stages()[n];
        const BalanceModel::Play play = model->PlayStage(stage, steady[n].weaponLevel);
        EXPECT_TRUE(play.cleared) << "the hero falls at " << play.seconds << " s";
        if (n >= 2) {
            const BalanceModel::Play below = model->PlayStage(stage, steady[n].weaponLevel - 1);
            EXPECT_FALSE(below.cleared) << "weapon " << steady[n].weaponLevel - 1 << " clears it in " << below.seconds << " s";
        }
        EXPECT_GT(model->StageHealth(stage), previousHealth);
        EXPECT_GT(model->StageCoins(stage), previousCoins);
        previousHealth = model->StageHealth(stage);
        previousCoins = model->StageCoins(stage);
    }
}

// Past the last authored stage the battle repeats it, its enemies raised by the per-stage level rule. The top
// weapon must keep clearing those stages for as long as anyone plays, or the run ends in a wall nothing moves.
TEST_F(BalanceTest, TheTopWeaponClearsEveryStagePastTheLastOne)
{
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    ASSERT_NE(settings, nullptr);
    const int top = static_cast<int>(model->weapons().size());
    const StageData& last = *model->stages().back();
    for (int beyond = 1; beyond <= 60; ++beyond) {
        StageData past;
        past.battleEnemies = last.battleEnemies;
        for (auto& room : past.battleEnemies)
            for (auto& group : room.enemies) group.enemyLevel += beyond * settings->enemyLevelIncreaseByStage;
        const BalanceModel::Play play = model->PlayStage(past, top);
        ASSERT_TRUE(play.cleared) << "stage " << model->stages().size() + static_cast<std::size_t>(beyond) << ": weapon " << top
                                  << " falls at " << play.seconds << " s";
    }
}

TEST_F(BalanceTest, RoomMovesAndEnemyWalksTakeAFewSeconds)
{
    EXPECT_GE(model->MoveSeconds(), 3.0);
    EXPECT_LE(model->MoveSeconds(), 5.0);
    const double strip = model->screenRight() - model->heroX();
    for (const BalanceModel::Kind& kind : model->kinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_GE(strip / kind.data->baseSpeed, 3.0);
        EXPECT_LE(strip / kind.data->baseSpeed, 6.0);
    }
}

TEST_F(BalanceTest, TheBalanceDocIsTheModelsTable)
{
    const std::string generated = BalanceDoc(*model);
    if (const char* write = std::getenv("FB_WRITE_BALANCE"); write && *write && std::string(write) != "0") {
        std::ofstream(DOC_PATH) << generated;
        GTEST_SKIP() << "wrote " << DOC_PATH;
    }
    std::ifstream in(DOC_PATH);
    std::stringstream shipped;
    shipped << in.rdbuf();
    if (shipped.str() == generated) return;
    // The first line that differs says what moved.
    std::istringstream a(shipped.str()), b(generated);
    std::string lineA, lineB;
    int line = 1;
    for (; std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB; ++line) {
    }
    ADD_FAILURE() << DOC_PATH << " does not match the content; rewrite it with\n"
                  << "  FB_WRITE_BALANCE=1 build/release/tests/fb_tests --gtest_filter='BalanceTest.*'\n"
                  << "line " << line << " is\n  " << lineA << "\nand the content gives\n  " << lineB;
}
