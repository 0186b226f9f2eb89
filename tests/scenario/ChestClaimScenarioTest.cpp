// A chest opened in the shipped game pays its coins over about two seconds. Whenever the game is killed in
// that time, the save holds the money paid so far and the rest as owed, together the whole reward; the next
// start pays what is owed at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleData.h"
#include "battle/StageData.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "economy/coins/EnemyCoin.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "support/CommittedStore.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"

namespace {

constexpr int CLAIM_START_MONEY = 1000;
constexpr const char* MONEY = "Money_value";
constexpr const char* OWED = "ChestRewardOwed_value";
constexpr const char* CHESTS = "Chests_value";

class ChestClaim : public PlayedGame {
protected:
    void SetUp() override
    {
        PlayedGame::SetUp();
        // Only the chest pays: no idle income, and the enemies that walk up between battles bring no coins.
        std::map<std::string, nlohmann::json> patches{{"data/GameSettings.json", {{"mpsInterval", 1'000'000}}}};
        for (const char* enemy : {"Goblin", "Golem", "Orc", "Skeleton", "Slime", "Wraith"})
            patches[std::string("data/battle/characters/Enemy") + enemy + ".json"] = {{"baseRewardAmount", 0}};
        UseContentCopy(patches);
        SeedSave(dir / "data", {{"stage", 2}, {MONEY, CLAIM_START_MONEY}, {CHESTS, 1}});
    }

    Game& game() const { return *app->scene().FindObjectOfType<Game>(); }
    SceneObject& ChestButton() const
    {
        return game().menu().Get<GameControlPanelController>()->view()->chestButton->gameObject();
    }
    // The chest's burst once it flies: the one reward object whose coins were drawn (5 to 7).
    EnemyCoin* ChestBurst() const
    {
        std::vector<EnemyCoin*> found;
        app->scene().FindObjectsOfType<EnemyCoin>(found, true);
        for (EnemyCoin* c : found)
            if (c->gameObject().activeInHierarchy() && c->coinsCount < 20) return c;
        return nullptr;
    }
    static int ChestReward()
    {
        const StageData* stage = Settings::GetReference<BattleData>()->GetStage(2);
        return stage ? stage->chestReward : -1;
    }
    // Starts the game again on the save a kill at this instant would leave.
    void RestartFrom(const IPrefsStore& aSave)
    {
        app.reset();
        Context::Reset();
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        ASSERT_TRUE(Prefs::OpenDefault((dir / "data").string()));
        for (const PrefEntry& e : aSave.Entries()) {
            switch (e.Type()) {
            case PrefType::Int: Prefs::Store().SetInt(e.key, std::get<int>(e.value)); break;
            case PrefType::Float: Prefs::Store().SetFloat(e.key, std::get<float>(e.value)); break;
            case PrefType::String: Prefs::Store().SetString(e.key, std::get<std::string>(e.value)); break;
            }
        }
        Prefs::Store().Flush();
        Prefs::Shutdown();
        Boot();
    }
};

} // namespace

TEST_F(ChestClaim, EveryInstantOfTheFlightSavesTheWholeRewardAsPaidOrOwed)
{
    BootPastTheStart();
    ASSERT_TRUE(ChestButton().activeInHierarchy());
    auto store = std::make_unique<CommittedStore>(Prefs::Store());
    CommittedStore& save = *store;
    Prefs::Use(std::move(store));

    finger.Tap(PointOf(ChestButton()));
    int drawn = 0;
    int images = 0;
    std::vector<int> savedTotals;
    std::vector<int> savedOwed;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Run(1);
        if (EnemyCoin* burst = ChestBurst()) {
            drawn = burst->coinsCount;
            images = static_cast<int>(burst->coins().size());
        }
        const std::unique_ptr<MemoryPrefsStore> committed = save.Committed();
        const int total = committed->GetInt(MONEY, -1) + committed->GetInt(OWED, 0);
        if (total == CLAIM_START_MONEY) continue;  // not opened yet: nothing else pays here
        savedTotals.push_back(total);
        savedOwed.push_back(committed->GetInt(OWED, -1));
    }
    ASSERT_GE(drawn, 5) << "the chest's coins never flew";
    ASSERT_LE(drawn, 7);
    const int reward = images * (ChestReward() / drawn);
    ASSERT_GT(reward, 0);
    ASSERT_FALSE(savedTotals.empty());
    for (int total : savedTotals) EXPECT_EQ(total, CLAIM_START_MONEY + reward);
    EXPECT_EQ(savedOwed.front(), reward) << "the claim is saved with the chest it opens";
    EXPECT_EQ(savedOwed.back(), 0);
    // The debt went down coin by coin, never up.
    int landings = 0;
    for (std::size_t i = 1; i < savedOwed.size(); ++i) {
        EXPECT_LE(savedOwed[i], savedOwed[i - 1]);
        landings += savedOwed[i] < savedOwed[i - 1] ? 1 : 0;
    }
    EXPECT_GT(landings, 1);
    EXPECT_EQ(Money(), CLAIM_START_MONEY + reward);
    EXPECT_EQ(save.Uncommitted(), std::vector<std::string>{});
}

TEST_F(ChestClaim, AKillWhileTheCoinsFlyIsPaidInFullOnTheNextStart)
{
    BootPastTheStart();
    auto store = std::make_unique<CommittedStore>(Prefs::Store());
    CommittedStore& save = *store;
    Prefs::Use(std::move(store));

    finger.Tap(PointOf(ChestButton()));
    int drawn = 0;
    int images = 0;
    // Into the flight until some coins have landed and some are still in the air.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Run(1);
        if (EnemyCoin* burst = ChestBurst()) {
            drawn = burst->coinsCount;
            images = static_cast<int>(burst->coins().size());
            if (burst->coinsCollected() > 2) break;
        }
    }
    ASSERT_GT(drawn, 0);
    const int reward = images * (ChestReward() / drawn);
    const std::unique_ptr<MemoryPrefsStore> killed = save.Committed();
    const int owed = killed->GetInt(OWED, -1);
    ASSERT_GT(owed, 0) << "coins were still in the air";
    ASSERT_LT(owed, reward) << "some coins had landed";
    EXPECT_EQ(killed->GetInt(MONEY, -1) + owed, CLAIM_START_MONEY + reward);

    RestartFrom(*killed);
    if (HasFatalFailure()) return;
    Run(1);
    EXPECT_EQ(Money(), CLAIM_START_MONEY + reward) << "the rest is paid on the first frame, before any coin could fly";
    EXPECT_EQ(Prefs::Store().GetInt(OWED, -1), 0);
    EXPECT_EQ(Prefs::Store().GetInt(CHESTS, -1), killed->GetInt(CHESTS, -2)) << "the opened chest stays opened";
    Run(60 * 4);
    EXPECT_EQ(Money(), CLAIM_START_MONEY + reward) << "the owed part is paid once";
}
