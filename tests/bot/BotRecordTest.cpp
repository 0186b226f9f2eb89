// The bot's account of a session, fed by hand-made screens: the stall watch (five game minutes in which no
// gesture of the bot's changed the board, the stage or the weapon), the CSV row a second and the line a minute.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "bot/BotRecord.h"
#include "bot/BotSight.h"

namespace {
// Feeds BotRecord made-up screens, one per time step, and checks its counters and what it writes.
// SightAt gives the starting screen: stage 2, weapon 1, 100 money and 25 cells with a single level
// 1 item. The tests then change a few fields and the time before each Observe, so whatever the
// record reports can only come from those changes. The output test writes a CSV and a progress
// stream and reads both back.
BotSight SightAt(float aTime)
{
    BotSight s;
    s.ready = true;
    s.time = aTime;
    s.battleState = BattleState::Idle;
    s.displayStage = 2;
    s.equippedWeapon = 1;
    s.money = 100;
    s.cells.resize(25);
    s.cells[0].hasItem = true;
    s.cells[0].level = 1;
    return s;
}

// Rewinding returns to the start and is also what C asks for between writing a stream and reading
// it. Lines longer than the buffer arrive in pieces and are joined again.
std::string ReadAll(std::FILE* aFile)
{
    std::rewind(aFile);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, aFile)) text += buffer;
    return text;
}
} // namespace

TEST(BotRecord, AStallIsFiveGameMinutesInWhichNothingTheBotDidChangedTheBoardTheStageOrTheWeapon)
{
    struct Case {
        const char* what;
        // Called once a game second before the screen is shown; may act and change the screen.
        std::function<void(int aSecond, BotRecord&, BotSight&)> second;
        // The last second shown, inclusive: 301 means screens from 0 to 301.
        int seconds;
        int stalls;
    };
    // The limit is 300 seconds, so 301 is just past it. In the weapon cases the change at 240
    // restarts the count: 539 leaves 299 quiet seconds and no stall, 541 leaves 301 and one. A
    // stage or weapon change counts without a reported gesture, whereas a board change needs one.
    const Case cases[] = {
        {"only the money grows (idle income)", [](int s, BotRecord&, BotSight& v) { v.money = 100 + s * 5; }, 301, 1},
        {"only the money grows, for far longer: one stall, not one a minute", [](int s, BotRecord&, BotSight& v) { v.money = 100 + s; },
         900, 1},
        {"the board moves by itself (no gesture of the bot's)",
         [](int s, BotRecord&, BotSight& v) { v.cells[1].hasItem = (s / 60) % 2 == 1; }, 400, 1},
        {"the bot taps every 10 s and nothing changes", [](int s, BotRecord& r, BotSight&) { if (s % 10 == 0) r.OnAction(static_cast<float>(s)); },
         400, 1},
        {"a merge of the bot's every minute",
         [](int s, BotRecord& r, BotSight& v) {
             // The gesture is reported before the changed board is shown, so the record can credit
             // the change to the bot. Merges fall at 30, 90, 150 and so on, never more than 60
             // seconds apart.
             if (s % 60 == 30) {
                 r.OnAction(static_cast<float>(s));
                 v.cells[0].level += 1;
             }
         },
         900, 0},
        {"a stage won every four minutes", [](int s, BotRecord&, BotSight& v) { v.displayStage = 2 + s / 240; }, 900, 0},
        {"a weapon taken up after four minutes, then nothing for five",
         [](int s, BotRecord&, BotSight& v) { v.equippedWeapon = s >= 240 ? 2 : 1; }, 539, 0},
        {"a weapon taken up after four minutes, then nothing for five and a bit",
         [](int s, BotRecord&, BotSight& v) { v.equippedWeapon = s >= 240 ? 2 : 1; }, 541, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotRecord record;
        BotSight screen = SightAt(0);
        // The order within a second matters: set the time, let the case act and alter the screen,
        // then observe.
        for (int s = 0; s <= c.seconds; ++s) {
            screen.time = static_cast<float>(s);
            c.second(s, record, screen);
            record.Observe(screen);
        }
        EXPECT_EQ(record.stalls(), c.stalls);
    }
}

TEST(BotRecord, WritesARowEachGameSecondALineEachGameMinuteAndCountsDeaths)
{
    // The process id keeps test runs at the same time from sharing a file.
    const std::filesystem::path csv = std::filesystem::temp_directory_path() / ("fb-bot-record-" + std::to_string(::getpid()) + ".csv");
    std::FILE* progress = std::tmpfile();
    ASSERT_NE(progress, nullptr);
    {
        // The inner scope destroys the record before its CSV is read back.
        BotRecord record;
        // An empty string means the file was opened; a failure comes back as text.
        ASSERT_EQ(record.OpenStats(csv.string()), "");
        record.SetProgressOut(progress);
        BotSight screen = SightAt(0);
        // Looked at four times a second for 130 s; the hero falls twice, at 40 s and at 100 s, for 5 s each.
        for (int quarter = 0; quarter <= 130 * 4; ++quarter) {
            screen.time = static_cast<float>(quarter) / 4.0f;
            screen.heroDown = (screen.time >= 40 && screen.time < 45) || (screen.time >= 100 && screen.time < 105);
            // Quarter 200 is second 50: a single look at zero money, which the lowest value must
            // catch although the money is back at the next look.
            screen.money = quarter == 200 ? 0 : 100 + quarter;
            record.Observe(screen);
        }
        // Each fall lasts 20 looks but counts once, so deaths are counted when the hero goes down,
        // not for each screen.
        EXPECT_EQ(record.deaths(), 2);
        EXPECT_EQ(record.lowestMoney(), 0);
        record.Finish();
    }
    std::ifstream in(csv);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 132u) << "a header and seconds 0 to 130";
    EXPECT_EQ(rows[0].rfind("second,stage,money,income,", 0), 0u);
    EXPECT_EQ(rows[1].rfind("0,2,100,", 0), 0u);
    // The last look is quarter 520, so the money is 100 + 520 = 620.
    EXPECT_EQ(rows[131].rfind("130,2,620,", 0), 0u);
    const std::string lines = ReadAll(progress);
    std::fclose(progress);
    // One minute is quarter 240, hence 340 money, and two minutes is quarter 480, hence 580.
    // Income stays at 0 although the money grows, so it is not worked out from that growth. There
    // is no stall, as 130 seconds is well short of the limit.
    EXPECT_EQ(lines,
              "autoplay 1:00 stage 2 money 340 income 0/s weapon 1 deaths 1\n"
              "autoplay 2:00 stage 2 money 580 income 0/s weapon 1 deaths 2\n"
              "autoplay done 2:10 stage 2 money 620 lowest money 0 weapon 1 deaths 2 stalls 0\n");
    std::filesystem::remove(csv);
}

TEST(BotRecord, AStatsFileThatCannotBeWrittenIsNamed)
{
    BotRecord record;
    // The directory does not exist, so opening fails whatever the user's rights are; the text
    // names both the option and the path.
    EXPECT_EQ(record.OpenStats("/nonexistent-fb-dir/stats.csv"), "--stats /nonexistent-fb-dir/stats.csv: the file cannot be written");
}
