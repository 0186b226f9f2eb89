// The built game is killed with SIGKILL at random moments while its input script buys, merges, swaps and
// sells, and is started again on the same save each time. Every save a kill leaves must account for itself:
// the weapon units on the board are the first item plus the units bought minus the units sold, and the money
// is the start money minus the prices paid plus what the sales brought. A kill may land inside an action's
// commit; the save then shows the action wholly or not at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Cell.h"
#include "board/GenerateButton.h"
#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/MergeBoard.h"
#include "board/MergeMasterRecycleCell.h"
#include "core/Game.h"
#include "core/GameApp.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "persistence/SaveInspector.h"
#include "platform/Context.h"
#include "platform/MemoryPrefsStore.h"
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

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int KILLS = 8;  // the sanitized build boots many times slower
#else
constexpr int KILLS = 60;
#endif
constexpr int START_MONEY = 2'000'000'000;
constexpr int SALE_PER_UNIT = 50;
constexpr int CYCLES = 8;
constexpr int PRICED_PURCHASES = 600;
constexpr std::uint32_t SEED = 7;

struct Point {
    float x = 0;
    float y = 0;  // from the top, as the input script counts
};

// What the test reads from the game before it plays: where to press, and what each purchase costs.
struct Layout {
    Point forge;
    Point recycle;
    std::vector<Point> cells;
    std::vector<std::vector<long long>> prices;  // [index][purchases made before] at that index
};

// A copy of the shipped content in which nothing pays but sales: no idle income, and the enemies that walk up
// between battles pay no coins. Weapon prices double per
// level, so a sale pays exactly 50 per weapon unit whatever its level and a save can be balanced from its
// own keys.
void MakeContent(const fs::path& aCopy)
{
    fs::copy(fs::path(FB_SOURCE_DIR) / "content", aCopy, fs::copy_options::recursive);
    const auto patch = [&](const std::string& aFile, const std::function<void(nlohmann::json&)>& aChange) {
        nlohmann::json j;
        std::ifstream(aCopy / aFile) >> j;
        aChange(j);
        std::ofstream(aCopy / aFile) << j.dump(2);
    };
    int sellPercent = 0;
    patch("data/GameSettings.json", [&sellPercent](nlohmann::json& j) {
        j["mpsInterval"] = 1'000'000;
        sellPercent = j["itemSellPricePercent"].get<int>();
    });
    for (const auto& entry : fs::directory_iterator(aCopy / "data" / "battle" / "characters"))
        patch(fs::relative(entry.path(), aCopy).string(), [](nlohmann::json& j) { j["baseRewardAmount"] = 0; });
    // Priced so that the shipped sale share pays SALE_PER_UNIT for each level-1 unit.
    patch("data/items/weapon.json", [sellPercent](nlohmann::json& j) {
        long long price = SALE_PER_UNIT * 100 / sellPercent;
        for (auto& item : j["items"]) {
            item["generatePrice"] = price;
            price *= 2;
        }
    });
}

AppOptions Options(const fs::path& aRoot, const fs::path& aData)
{
    AppOptions o;
    o.headless = true;
    o.dataDir = aData.string();
    o.contentDir = (aRoot / "content").string();
    o.seed = SEED;
    return o;
}

Point ScriptPoint(const SceneObject& aObject)
{
    const Vector2 p = PointerInput::ReferencePointOf(aObject);  // from the bottom
    return {p.x, GameApp::REFERENCE_HEIGHT - p.y};
}

// Boots the game in-process on a seeded idle save with the test's options and reads the live layout, the
// purchase prices and the sale prices from it.
void ReadLayout(const fs::path& aRoot, Layout& aOut)
{
    Context::Reset();
    const fs::path data = aRoot / "layout-data";
    SeedSave(data, {{"stage", 2}});
    GameApp app(Options(aRoot, data));
    ASSERT_TRUE(app.Boot()) << app.error();
    for (int i = 0; i < 90; ++i) app.Frame(1.0f / 60.0f);
    Game* game = app.scene().FindObjectOfType<Game>();
    ASSERT_NE(game, nullptr);
    GameControlPanelController* panel = game->menu().Get<GameControlPanelController>();
    ASSERT_TRUE(panel && panel->view() && panel->view()->generateButton);
    const SceneObject& forge = panel->view()->generateButton->gameObject();
    aOut.forge = ScriptPoint(forge);
    const SceneObject* recycle = app.scene().Find("BoardCanvas/RecycleCell");
    ASSERT_NE(recycle, nullptr);
    aOut.recycle = ScriptPoint(*recycle);
    MergeBoard* board = MergeBoard::Instance();
    ASSERT_NE(board, nullptr);
    for (const Ref<Cell>& cell : board->cells()) aOut.cells.push_back(ScriptPoint(cell->gameObject()));
    ASSERT_GE(aOut.cells.size(), 12u);

    // The prices come from the game's own rule; the purchases made to read them go to a store of their own.
    Prefs::Use(std::make_unique<MemoryPrefsStore>());
    ItemChain* chain = forge.GetComponent<GenerateButton>()->chain;
    ASSERT_NE(chain, nullptr);
    for (int index = 0; chain->HasPrice(index); ++index) {
        std::vector<long long>& row = aOut.prices.emplace_back();
        for (int made = 0; made < PRICED_PURCHASES; ++made) {
            row.push_back(chain->GetPrice(index));
            chain->IncreaseSpawnCount(index);
        }
    }
    // The balance below relies on this: every weapon sells for 50 per unit.
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    Cell& probe = *board->cells().back().Get();
    for (int level = 1; level <= 8; ++level) {
        if (Item* old = probe.item()) Destroy(old->gameObject());
        Item* item = probe.SpawnItem("weapon", level);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(MergeMasterRecycleCell::SellPrice(*item, settings->itemSellPricePercent), SALE_PER_UNIT << (level - 1));
    }
    app.Shutdown();
    Context::Reset();
}

// Taps on the Forge button and drags between the first cells and onto the recycle cell, with pseudo-random
// cells so that merges, swaps, moves and sales all happen. Returns the script's last frame.
int WriteScript(const Layout& aLayout, const fs::path& aPath)
{
    std::mt19937 rng(20250101);
    const auto cell = [&](int aAmong) { return aLayout.cells[static_cast<std::size_t>(rng() % static_cast<unsigned>(aAmong))]; };
    std::ofstream out(aPath);
    int f = 40;  // the start transition no longer covers the board
    const auto tap = [&](Point aAt) {
        out << f << " down " << aAt.x << ' ' << aAt.y << '\n' << f + 1 << " up " << aAt.x << ' ' << aAt.y << '\n';
        f += 4;
    };
    const auto drag = [&](Point aFrom, Point aTo) {
        out << f << " down " << aFrom.x << ' ' << aFrom.y << '\n';
        for (int i = 1; i <= 4; ++i)
            out << f + i << " move " << aFrom.x + (aTo.x - aFrom.x) * i / 4 << ' ' << aFrom.y + (aTo.y - aFrom.y) * i / 4 << '\n';
        out << f + 5 << " up " << aTo.x << ' ' << aTo.y << '\n';
        f += 9;
    };
    for (int c = 0; c < CYCLES; ++c) {
        tap(aLayout.forge);
        tap(aLayout.forge);
        f += 24;  // the bought items land
        drag(cell(8), cell(8));
        drag(cell(10), cell(10));
        drag(cell(12), aLayout.recycle);
    }
    return f;
}

std::string ErrorLines(const fs::path& aLog)
{
    std::ifstream in(aLog);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0) out += line + "\n";
    return out;
}

// Frames of the WAL written after its last commit: a kill that lands while a commit is being written leaves
// some (whole or torn) frames of the current generation behind the last commit frame.
int FramesAfterTheLastCommit(const fs::path& aWal)
{
    std::ifstream in(aWal, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 32) return 0;
    const auto be = [&](std::size_t aAt) {
        return std::uint32_t(b[aAt]) << 24 | std::uint32_t(b[aAt + 1]) << 16 | std::uint32_t(b[aAt + 2]) << 8 | b[aAt + 3];
    };
    const std::uint32_t magic = be(0);
    if (magic != 0x377f0682 && magic != 0x377f0683) return 0;
    const bool bigEndianSums = magic & 1;
    const auto word = [&](std::size_t aAt) {
        return bigEndianSums ? be(aAt)
                             : std::uint32_t(b[aAt + 3]) << 24 | std::uint32_t(b[aAt + 2]) << 16 | std::uint32_t(b[aAt + 1]) << 8 | b[aAt];
    };
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    const auto sum = [&](std::size_t aFrom, std::size_t aBytes) {
        for (std::size_t i = aFrom; i < aFrom + aBytes; i += 8) {
            s0 += word(i) + s1;
            s1 += word(i + 4) + s0;
        }
    };
    sum(0, 24);
    if (s0 != be(24) || s1 != be(28)) return 0;
    const std::size_t page = be(8) == 1 ? 65536 : be(8);
    const std::uint32_t salt1 = be(16);
    const std::uint32_t salt2 = be(20);
    int sinceCommit = 0;
    for (std::size_t at = 32; at + 24 <= b.size(); at += 24 + page) {
        if (be(at + 8) != salt1 || be(at + 12) != salt2) break;  // an older generation's leftovers
        if (at + 24 + page > b.size()) return sinceCommit + 1;  // torn at the end of the file
        sum(at, 8);
        sum(at + 24, page);
        if (s0 != be(at + 16) || s1 != be(at + 20)) return sinceCommit + 1;  // torn inside the file
        sinceCommit = be(at + 4) != 0 ? 0 : sinceCommit + 1;
    }
    return sinceCommit;
}

// A save, balanced: what it holds and the units it says were sold. Problems are violations of the balance.
struct Balance {
    long long boardUnits = 0;
    long long boughtUnits = 0;
    long long soldUnits = 0;
    long long paid = 0;
    int money = 0;
    int firstItem = 0;
    int topLevel = 0;
    std::vector<int> counts;
    std::vector<std::string> problems;
    std::string board;
};

Balance ReadBalance(const fs::path& aSave, const Layout& aLayout)
{
    Balance r;
    std::string error;
    auto store = SqlitePrefsStore::OpenReadOnly(aSave.string(), &error);
    if (!store) {
        r.problems.push_back("cannot read the save: " + error);
        return r;
    }
    if (store->IntegrityCheck() != "ok") r.problems.push_back("SQLite integrity: " + store->IntegrityCheck());
    // An emptied cell keeps the record of its last item (its value reads back empty): only a value that is
    // there with the wrong record is lost on reading.
    for (const HashedKeyIssue& issue : SaveInspector::Verify(*store).wouldReset)
        if (store->HasKey(issue.key)) r.problems.push_back("would reset " + issue.key + ": " + issue.reason);
    r.money = store->GetInt("Money_value", -1);
    r.firstItem = store->GetInt("first_item_spawned", 0);
    std::istringstream counts(store->GetString("weapon_shop_spawnCount"));
    for (int n; counts >> n;) r.counts.push_back(n);
    for (std::size_t index = 0; index < r.counts.size(); ++index) {
        const int made = r.counts[index];
        if (index >= aLayout.prices.size() || made > PRICED_PURCHASES) {
            r.problems.push_back("more purchases at index " + std::to_string(index) + " than priced");
            continue;
        }
        r.boughtUnits += static_cast<long long>(made) << index;
        for (int k = 0; k < made; ++k) r.paid += aLayout.prices[index][static_cast<std::size_t>(k)];
    }
    const auto endsWith = [](const std::string& aText, const std::string& aEnd) {
        return aText.size() >= aEnd.size() && aText.compare(aText.size() - aEnd.size(), aEnd.size(), aEnd) == 0;
    };
    for (const PrefEntry& e : store->Entries()) {
        const std::string& k = e.key;
        if (k.rfind("cell_", 0) != 0) continue;
        // Reading an emptied cell at start-up writes its chain back as the empty string, with no level.
        if (endsWith(k, "_chain") && !e.ValueText().empty() && !store->HasKey(k.substr(0, k.size() - 6) + "_level"))
            r.problems.push_back(k + " without its level");
        if (!endsWith(k, "_level")) continue;
        const std::string cell = k.substr(0, k.size() - 6);
        const std::string chain = store->GetString(cell + "_chain");
        const int level = store->GetInt(k, 0);
        r.board += " " + cell.substr(5) + "=" + chain + "_" + std::to_string(level);
        if (chain != "weapon" || level < 1 || level > 30) {
            r.problems.push_back("unexpected item in " + cell + ": " + chain + " " + std::to_string(level));
            continue;
        }
        r.boardUnits += 1LL << (level - 1);
        r.topLevel = std::max(r.topLevel, level);
    }
    r.soldUnits = r.firstItem + r.boughtUnits - r.boardUnits;
    if (r.soldUnits < 0) r.problems.push_back("the board holds " + std::to_string(-r.soldUnits) + " units nobody paid for");
    const long long expected = START_MONEY - r.paid + SALE_PER_UNIT * r.soldUnits;
    if (r.money != expected)
        r.problems.push_back("money " + std::to_string(r.money) + ", but the purchases and sales leave " + std::to_string(expected));
    return r;
}

std::string Describe(const Balance& aBalance)
{
    std::ostringstream s;
    s << "money " << aBalance.money << ", paid " << aBalance.paid << ", bought units " << aBalance.boughtUnits
      << ", board units " << aBalance.boardUnits << ", sold units " << aBalance.soldUnits << ", first item "
      << aBalance.firstItem << ", board" << aBalance.board;
    return s.str();
}

// Waits until the game's log shows the level prepared (the battle state it starts in), so that the kill lands
// in play rather than in start-up. False after aTimeout without it.
bool WaitForThePreparedLevel(const fs::path& aLog, std::chrono::milliseconds aTimeout)
{
    const auto until = std::chrono::steady_clock::now() + aTimeout;
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream in(aLog);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("OnBattleStateChanged") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

class KillDuringPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("fb-kill-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override
    {
        Context::Reset();
        if (!HasFailure()) fs::remove_all(root);
    }
    std::vector<std::string> GameArgs(const fs::path& aData, int aFrames) const
    {
        return {std::string(FB_BINARY_DIR) + "/forgebound", "--headless", "--frames", std::to_string(aFrames), "--seed",
                std::to_string(SEED), "--content", (root / "content").string(), "--data-dir", aData.string(), "--input",
                (root / "play.txt").string()};
    }
    fs::path root;
};

} // namespace

TEST_F(KillDuringPlay, EverySaveAKillLeavesBalancesItsPurchasesAndSales)
{
    SCOPED_TRACE("files in " + root.string());
    MakeContent(root / "content");
    Layout layout;
    ReadLayout(root, layout);
    if (HasFatalFailure()) return;
    const int lastFrame = WriteScript(layout, root / "play.txt");

    // One whole run, to know how long the script takes and that it buys, merges and sells.
    const fs::path trial = root / "trial-data";
    SeedSave(trial, {{"stage", 2}, {"Money_value", START_MONEY}});
    RunningGame trialRun{LaunchGame(GameArgs(trial, lastFrame + 30), root / "trial.log")};
    ASSERT_TRUE(WaitForThePreparedLevel(root / "trial.log", std::chrono::seconds(20))) << "no battle state in the log";
    const auto began = std::chrono::steady_clock::now();
    int status = trialRun.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const auto playing = std::chrono::steady_clock::now() - began;
    const Balance played = ReadBalance(trial / Prefs::SAVE_FILE_NAME, layout);
    ASSERT_TRUE(played.problems.empty()) << played.problems.front() << "\n" << Describe(played);
    ASSERT_GT(played.boughtUnits, CYCLES) << Describe(played);
    ASSERT_GT(played.soldUnits, 0) << Describe(played);
    ASSERT_GT(played.topLevel, 1) << "nothing merged: " << Describe(played);

    const fs::path data = root / "data";
    const fs::path save = data / Prefs::SAVE_FILE_NAME;
    SeedSave(data, {{"stage", 2}, {"Money_value", START_MONEY}});
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill timing seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const auto playingMicros = std::chrono::duration_cast<std::chrono::microseconds>(playing).count();
    std::uniform_int_distribution<long long> delay(0, playingMicros);

    int violations = 0;
    int midCommit = 0;
    int changedSaves = 0;
    Balance last = ReadBalance(save, layout);
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // A frame budget no run reaches before its kill.
        RunningGame run{LaunchGame(GameArgs(data, 1'000'000), root / "run.log")};
        ASSERT_TRUE(WaitForThePreparedLevel(root / "run.log", std::chrono::seconds(20))) << "no battle state in the log";
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ASSERT_EQ(::kill(run.pid, SIGKILL), 0);
        status = run.Wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself, status " << status;
        // The restart read the last kill's save without complaint.
        EXPECT_EQ(ErrorLines(root / "run.log"), "");

        // Read before anything opens the file again: opening replays the WAL and may reset it.
        if (FramesAfterTheLastCommit(data / (std::string(Prefs::SAVE_FILE_NAME) + "-wal")) > 0) ++midCommit;
        const Balance now = ReadBalance(save, layout);
        std::vector<std::string> problems = now.problems;
        if (now.soldUnits < last.soldUnits) problems.push_back("a sold item came back");
        for (std::size_t i = 0; i < last.counts.size(); ++i)
            if (i >= now.counts.size() || now.counts[i] < last.counts[i]) problems.push_back("a purchase was forgotten");
        if (now.money != last.money || now.counts != last.counts || now.board != last.board) ++changedSaves;
        for (const std::string& p : problems) ADD_FAILURE() << p << "\n" << Describe(now);
        violations += problems.empty() ? 0 : 1;
        last = now;
    }

    // The save the kills left still plays: an orderly run on it keeps the balance.
    RunningGame finalRun{LaunchGame(GameArgs(data, lastFrame + 30), root / "final.log")};
    status = finalRun.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(ErrorLines(root / "final.log"), "");
    const Balance after = ReadBalance(save, layout);
    EXPECT_TRUE(after.problems.empty()) << (after.problems.empty() ? "" : after.problems.front()) << "\n" << Describe(after);
    EXPECT_EQ(violations, 0);
    std::printf("script played in %lld us\n", static_cast<long long>(playingMicros));
    std::printf("%d kills, %d violations, %d landed inside a commit, %d changed the save; at the end: %s\n", KILLS,
                violations, midCommit, changedSaves, Describe(last).c_str());
}
