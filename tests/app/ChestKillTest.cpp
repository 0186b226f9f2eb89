// The built game opens a chest from its input script and is killed with SIGKILL while the chest's coins are
// still flying. The save it leaves holds the money paid so far and the rest of the reward as owed; started
// again, the game pays what is owed at once and the money comes to the whole reward.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/GameApp.h"
#include "platform/Context.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/SqlitePrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerInput.h"
#include "support/KilledGame.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"

namespace fs = std::filesystem;

namespace {

constexpr int CHEST_START_MONEY = 1000;
constexpr std::uint32_t CHEST_SEED = 5;
constexpr int TAP_FRAME = 120;  // the start transition has cleared the panel
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int CHEST_KILLS = 2;  // the sanitized build boots many times slower
#else
constexpr int CHEST_KILLS = 5;
#endif

struct Saved {
    int money = -1;
    int owed = -1;
    int chests = -1;
};

Saved ReadSaved(const fs::path& aData)
{
    Saved s;
    auto store = SqlitePrefsStore::OpenReadOnly((aData / Prefs::SAVE_FILE_NAME).string());
    if (!store) return s;
    s.money = store->GetInt("Money_value", -1);
    s.owed = store->GetInt("ChestRewardOwed_value", 0);
    s.chests = store->GetInt("Chests_value", -1);
    return s;
}

class ChestKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("fb-chest-kill-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // Only the chest pays: no idle income, and the enemies that walk up between battles bring no coins.
        fs::copy(fs::path(FB_SOURCE_DIR) / "content", root / "content", fs::copy_options::recursive);
        const auto patch = [&](const fs::path& aFile, const std::function<void(nlohmann::json&)>& aChange) {
            nlohmann::json j;
            std::ifstream(aFile) >> j;
            aChange(j);
            std::ofstream(aFile) << j.dump(2);
        };
        patch(root / "content/data/GameSettings.json", [](nlohmann::json& j) { j["mpsInterval"] = 1'000'000; });
        for (const auto& entry : fs::directory_iterator(root / "content/data/battle/characters"))
            patch(entry.path(), [](nlohmann::json& j) { j["baseRewardAmount"] = 0; });
    }
    void TearDown() override
    {
        Context::Reset();
        if (!HasFailure()) fs::remove_all(root);
    }
    void Seed(const fs::path& aData) const
    {
        fs::remove_all(aData);
        SeedSave(aData, {{"stage", 2}, {"Money_value", CHEST_START_MONEY}, {"Chests_value", 1}});
    }
    // The chest button's place, read from the live layout of the game booted in this process.
    void WriteScript()
    {
        Context::Reset();
        const fs::path data = root / "layout-data";
        Seed(data);
        AppOptions o;
        o.headless = true;
        o.dataDir = data.string();
        o.contentDir = (root / "content").string();
        o.seed = CHEST_SEED;
        GameApp app(o);
        ASSERT_TRUE(app.Boot()) << app.error();
        for (int i = 0; i < TAP_FRAME; ++i) app.Frame(1.0f / 60.0f);
        Game* game = app.scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        GameControlPanelView* view = game->menu().Get<GameControlPanelController>()->view();
        ASSERT_TRUE(view && view->chestButton && view->chestButton->gameObject().activeInHierarchy());
        const Vector2 p = PointerInput::ReferencePointOf(view->chestButton->gameObject());
        const float y = GameApp::REFERENCE_HEIGHT - p.y;  // the script counts from the top
        std::ofstream(root / "open.txt") << TAP_FRAME << " down " << p.x << ' ' << y << '\n'
                                         << TAP_FRAME + 1 << " up " << p.x << ' ' << y << '\n';
        app.Shutdown();
        Context::Reset();
    }
    std::vector<std::string> Args(const fs::path& aData, int aFrames) const
    {
        return {std::string(FB_BINARY_DIR) + "/forgebound", "--headless", "--frames", std::to_string(aFrames), "--seed",
                std::to_string(CHEST_SEED), "--wall-clock", "1700000000", "--content", (root / "content").string(),
                "--data-dir", aData.string(), "--input", (root / "open.txt").string()};
    }
    fs::path root;
};

} // namespace

TEST_F(ChestKill, AKillWhileTheCoinsFlyLosesNoneOfTheReward)
{
    WriteScript();
    if (HasFatalFailure()) return;

    // One whole run tells what the chest pays with this seed.
    const fs::path trial = root / "trial";
    Seed(trial);
    RunningGame trialRun{LaunchGame(Args(trial, TAP_FRAME + 400), root / "trial.log")};
    const int status = trialRun.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const Saved paid = ReadSaved(trial);
    ASSERT_EQ(paid.owed, 0);
    const int reward = paid.money - CHEST_START_MONEY;
    ASSERT_GT(reward, 0) << "the script did not open the chest";

    int midFlight = 0;
    for (int kill = 0; kill < CHEST_KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const fs::path data = root / ("data" + std::to_string(kill));
        Seed(data);
        RunningGame run{LaunchGame(Args(data, 1'000'000), root / "run.log")};
        // Killed as soon as the opened chest is in the save, while its coins are in the air.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ReadSaved(data).owed <= 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        ASSERT_EQ(::kill(run.pid, SIGKILL), 0);
        run.Wait();

        const Saved killed = ReadSaved(data);
        EXPECT_EQ(killed.money + killed.owed, CHEST_START_MONEY + reward) << "money " << killed.money << ", owed " << killed.owed;
        midFlight += killed.owed > 0 ? 1 : 0;

        RunningGame again{LaunchGame(Args(data, 3), root / "again.log")};
        const int restarted = again.Wait();
        ASSERT_TRUE(WIFEXITED(restarted) && WEXITSTATUS(restarted) == 0) << "status " << restarted;
        const Saved after = ReadSaved(data);
        EXPECT_EQ(after.money, CHEST_START_MONEY + reward);
        EXPECT_EQ(after.owed, 0);
        EXPECT_EQ(after.chests, killed.chests) << "the opened chest stays opened";
    }
    EXPECT_GT(midFlight, 0) << "no kill landed while the coins flew";
    std::printf("%d kills, %d while the coins flew; the chest pays %d\n", CHEST_KILLS, midFlight, reward);
}
