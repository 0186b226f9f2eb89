// The built game played by its bot on a fresh data directory: half an hour of game time (a few minutes under
// the sanitizers, which run the game many times slower) gets past the second stage with no stall and never
// spends money it does not have, and the save it leaves verifies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/RunCommand.h"

namespace {
#if defined(__SANITIZE_ADDRESS__)
// The run length, the expected progress lines and the least number of rows all follow from this
// value, so it can change alone.
constexpr int GAME_MINUTES = 6;
#else
constexpr int GAME_MINUTES = 30;
#endif

// The four columns the tests look at, out of the eleven in a row.
struct StatsRow {
    int second = 0, stage = 0, money = 0, stalls = 0;
};

std::vector<StatsRow> ReadStats(const std::filesystem::path& aPath, std::string& aHeader)
{
    std::ifstream in(aPath);
    // The header is taken off first because std::stoi throws on a field that is not a number.
    std::getline(in, aHeader);
    std::vector<StatsRow> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<int> v;
        std::stringstream fields(line);
        for (std::string f; std::getline(fields, f, ',');) v.push_back(std::stoi(f));
        // The exact count makes v[10] below a valid index. A row of another length is reported and
        // skipped, and reading goes on so that later rows are still seen.
        if (v.size() != 11) {
            ADD_FAILURE() << "a row of " << v.size() << " fields: " << line;
            continue;
        }
        rows.push_back({v[0], v[1], v[2], v[10]});
    }
    return rows;
}
} // namespace

TEST(AutoplayProcess, HalfAnHourOfTheBotOnAFreshSaveGetsPastStageTwoWithoutStallsOrDebtAndTheSaveVerifies)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's directories;
    // what an earlier process with the same id left is removed next.
    const fs::path dir = fs::temp_directory_path() / ("fb-autoplay-process-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = (dir / "data").string();
    const fs::path stats = dir / "stats.csv";

    int code = -1;
    // A game minute is 3600 frames, 60 for each second, so 30 minutes ask for 108000 frames. The
    // fixed seed goes with them.
    const std::string out = RunCommand(std::string(FB_BINARY_DIR) + "/forgebound --headless --autoplay --seed 11 --frames " +
                                           std::to_string(GAME_MINUTES * 3600) + " --data-dir " + data + " --stats " + stats.string(),
                                       code);
    // Shows just the last 3000 characters of a long log. The size is compared first because the
    // subtraction is unsigned and would wrap on a shorter one.
    ASSERT_EQ(code, 0) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);

    // A progress line each game minute, then the closing line.
    for (int minute = 1; minute < GAME_MINUTES; ++minute)
        EXPECT_NE(out.find("\nautoplay " + std::to_string(minute) + ":00 stage "), std::string::npos) << "no line for minute " << minute;
    // The newline in front ties the match to the start of a line, so the same word further along a
    // progress line does not count; the stall check below relies on this too.
    EXPECT_NE(out.find("\nautoplay done "), std::string::npos);
    EXPECT_EQ(out.find("\nstall "), std::string::npos) << out;

    std::string header;
    const std::vector<StatsRow> rows = ReadStats(stats, header);
    EXPECT_EQ(header, "second,stage,money,income,best_weapon,equipped_weapon,deaths,battle,hero_health,items,stalls");
    // One row fewer than the seconds played is accepted, 1799 for 30 minutes. Stopping here on too
    // few rows also keeps the minimum and rows.back() below off an empty list.
    ASSERT_GE(rows.size(), static_cast<std::size_t>(GAME_MINUTES * 60 - 1)) << "a row each game second";
    // Row i must be second i, which rules out gaps, repeats and a late start in one pass.
    for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].second, static_cast<int>(i));
    // Checking the lowest balance covers every row and gives one failure that names its second,
    // instead of one for each row in debt.
    const auto poorest = std::min_element(rows.begin(), rows.end(), [](const StatsRow& a, const StatsRow& b) { return a.money < b.money; });
    EXPECT_GE(poorest->money, 0) << "at second " << poorest->second;
    EXPECT_GE(rows.back().stage, 3);
    EXPECT_EQ(rows.back().stalls, 0);

    // The game has exited by now, so the tool reads the save as it was left; code is reused for
    // the tool's own exit status.
    const std::string verify = RunCommand(std::string(FB_BINARY_DIR) + "/forgebound-save verify --data-dir " + data, code);
    EXPECT_EQ(code, 0) << verify;
    // A failed ASSERT returns before this line and leaves the directory for inspection.
    fs::remove_all(dir);
}

TEST(AutoplayProcess, AStatsFileThatCannotBeWrittenStopsTheStart)
{
    int code = -1;
    const std::string dir = (std::filesystem::temp_directory_path() / ("fb-autoplay-nostats-" + std::to_string(::getpid()))).string();
    const std::string out = RunCommand(std::string(FB_BINARY_DIR) + "/forgebound --headless --autoplay --frames 10 --data-dir " + dir +
                                           " --stats /nonexistent-fb-dir/stats.csv",
                                       code);
    // A start that fails on a file exits with 1; the command line tests expect 2 for a malformed
    // option.
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("--stats /nonexistent-fb-dir/stats.csv: the file cannot be written"), std::string::npos) << out;
    // Removing a directory that was never made is no error, so it does not matter how far the
    // start got.
    std::filesystem::remove_all(dir);
}

TEST(AutoplayProcess, StatsWithoutTheBotRecordTheSessionAndTheBotStaysAway)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fb-stats-only-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    int code = -1;
    // 1200 frames are 20 seconds of game time, hence at least 19 rows below, with the same
    // allowance of one.
    const std::string out = RunCommand(std::string(FB_BINARY_DIR) + "/forgebound --headless --frames 1200 --data-dir " + (dir / "data").string() +
                                           " --stats " + (dir / "stats.csv").string(),
                                       code);
    ASSERT_EQ(code, 0) << out;
    // The word must be absent from the whole output, so the test's own directory name leaves it
    // out as well.
    EXPECT_EQ(out.find("autoplay"), std::string::npos) << "no progress lines without the bot";
    std::string header;
    const std::vector<StatsRow> rows = ReadStats(dir / "stats.csv", header);
    ASSERT_GE(rows.size(), 19u);
    // Stage 1 fights by itself; with no one at the board the money only grows.
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i].money, rows[i - 1].money) << "at second " << rows[i].second;
    EXPECT_EQ(rows.back().stage, 1);
    fs::remove_all(dir);
}
