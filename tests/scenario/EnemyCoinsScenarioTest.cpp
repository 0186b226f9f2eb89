// The shipped game left alone on a fresh save: the hero's first fight pays each fallen enemy's coins to the
// counter. From the moment a burst takes off its worth is saved as owed, so whenever the game is killed the
// save holds everything the player has or has in the air, and the landings ride on the next commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/coins/EnemyCoin.h"
#include "platform/Prefs.h"
#include "support/CommittedStore.h"
#include "support/PlayedGame.h"

namespace {

constexpr const char* ENEMY_MONEY = "Money_value";
constexpr const char* ENEMY_OWED = "EnemyRewardOwed_value";

class EnemyCoins : public PlayedGame {
protected:
    void SetUp() override
    {
        PlayedGame::SetUp();
        // Only the enemies pay: no idle income.
        UseContentCopy({{"data/GameSettings.json", {{"mpsInterval", 1'000'000}}}});
    }

    // The enemy bursts in the air now (a chest's would draw fewer than twenty coins; none opens here).
    std::vector<EnemyCoin*> Flying() const
    {
        std::vector<EnemyCoin*> found;
        app->scene().FindObjectsOfType<EnemyCoin>(found, true);
        std::vector<EnemyCoin*> flying;
        for (EnemyCoin* c : found)
            if (c->gameObject().activeInHierarchy() && c->coinsCollected() < static_cast<int>(c->coins().size()))
                flying.push_back(c);
        return flying;
    }
    static int Owed() { return Prefs::Store().GetInt(ENEMY_OWED, 0); }
    // Money as a save reads it: a fresh one holds no key until the first change.
    static int SavedMoney(const IPrefsStore& aSave) { return aSave.GetInt(ENEMY_MONEY, GameManager::Instance()->money->initialValue); }

    // Plays until a burst is in the air with some of its coins landed; the committed save at that instant.
    std::unique_ptr<MemoryPrefsStore> KillMidFlight(CommittedStore& aSave)
    {
        for (int frame = 0; frame < 60 * 90; ++frame) {
            Run(1);
            for (EnemyCoin* c : Flying())
                if (c->coinsCollected() > 2) return aSave.Committed();
        }
        return nullptr;
    }

    // Starts the game again on the save a kill at this instant would leave.
    void RestartFrom(const IPrefsStore& aSave)
    {
        app.reset();
        Context::Reset();
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        ASSERT_TRUE(Prefs::OpenDefault((dir / "data").string()));
        for (const PrefEntry& e : aSave.Entries()) Prefs::Store().Set(e);
        Prefs::Store().Flush();
        Prefs::Shutdown();
        Boot();
    }
};

} // namespace

TEST_F(EnemyCoins, EveryInstantOfAFightSavesWhatThePlayerHasOrHasInTheAirWithFewCommits)
{
    BootPastTheStart();
    auto store = std::make_unique<CommittedStore>(Prefs::Store());
    CommittedStore& save = *store;
    Prefs::Use(std::move(store));

    int landings = 0;
    int commitsWhileFlying = 0;
    int lastCollected = 0;
    bool flew = false;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        const int commitsBefore = save.commits;
        Run(1);
        const std::vector<EnemyCoin*> flying = Flying();
        int collected = 0;
        for (EnemyCoin* c : flying) collected += c->coinsCollected();
        if (!flying.empty()) {
            flew = true;
            commitsWhileFlying += save.commits - commitsBefore;
            if (collected > lastCollected) landings += collected - lastCollected;
        }
        lastCollected = collected;
        const std::unique_ptr<MemoryPrefsStore> committed = save.Committed();
        ASSERT_EQ(SavedMoney(*committed) + committed->GetInt(ENEMY_OWED, 0), Money() + Owed())
            << "a kill at frame " << frame << " would lose or double coins";
        if (flew && flying.empty() && landings >= 20) break;
    }
    ASSERT_TRUE(flew) << "no enemy paid within 90 s of the fight";
    ASSERT_GE(landings, 20);
    EXPECT_EQ(Owed(), 0) << "every coin that flew has landed";
    EXPECT_LT(commitsWhileFlying, landings / 4) << "the landings are not committed one by one";
    EXPECT_EQ(save.Uncommitted(), std::vector<std::string>{}) << "the last coin to land commits the rest";
}

TEST_F(EnemyCoins, AKillWhileTheCoinsFlyIsPaidInFullOnTheNextStart)
{
    BootPastTheStart();
    auto store = std::make_unique<CommittedStore>(Prefs::Store());
    CommittedStore& save = *store;
    Prefs::Use(std::move(store));

    const std::unique_ptr<MemoryPrefsStore> killed = KillMidFlight(save);
    ASSERT_NE(killed, nullptr) << "no burst was in the air within 90 s of the fight";
    const int has = Money() + Owed();
    const int owed = killed->GetInt(ENEMY_OWED, -1);
    ASSERT_GT(owed, 0) << "coins were still in the air";
    EXPECT_EQ(SavedMoney(*killed) + owed, has);

    RestartFrom(*killed);
    if (HasFatalFailure()) return;
    Run(1);
    EXPECT_EQ(Money(), has) << "what was in the air is paid on the first frame";
    EXPECT_EQ(Owed(), 0);
}
