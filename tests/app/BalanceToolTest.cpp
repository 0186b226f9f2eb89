// The balance tool on a short session: it runs the built game's bot on each seed, writes the stage rows
// (the CSV the balance doc reads and the Markdown table), counts the stalls, and draws its plot when gnuplot
// is there; its own mistakes on the command line are refused before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/FileText.h"
#include "support/RunCommand.h"

TEST(BalanceTool, TwoSeedsOfFourMinutesGiveTheStageRowsAndNoStalls)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fb-balance-tool-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    int code = -1;
    // Two seeds counted from 5 are seeds 5 and 6, the ones looked for below. The stats file is
    // checked after the tool has ended, which is why --keep is passed.
    const std::string out = RunCommand(std::string(FB_BINARY_DIR) + "/forgebound-balance --seeds 2 --first-seed 5 --minutes 4 --jobs 2 --out " +
                                           (dir / "out").string() + " --work " + (dir / "work").string() + " --keep",
                                       code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("seed 5 finished (exit 0)"), std::string::npos) << out;
    EXPECT_NE(out.find("seed 6 finished (exit 0)"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(dir / "work" / "seed-6" / "stats.csv")) << "each seed ran on its own data directory";

    std::istringstream csv(FileText(dir / "out" / "balance-bot.csv"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(csv, line);) rows.push_back(line);
    // The header is row 0, so the index of a row equals its stage; the minimum of four makes
    // rows[3] valid.
    ASSERT_GE(rows.size(), 4u) << "a header and stages 1 to 3 at least";
    EXPECT_EQ(rows[0], "stage,reached_by,runs,p10_seconds,p50_seconds,p90_seconds,p50_stage_seconds,deaths");
    // Searching backwards from position 0 makes this a test of the prefix. By the header, "3,2,2,"
    // is stage 3, reached by 2, of 2 runs; the times and deaths after it are left open because
    // balance changes move them.
    EXPECT_EQ(rows[3].rfind("3,2,2,", 0), 0u) << "both runs reached stage 3: " << rows[3];

    const std::string md = FileText(dir / "out" / "balance-bot.md");
    // The table quotes the options that decide the result; --jobs, --out, --work and --keep are
    // not part of the quoted command.
    EXPECT_NE(md.find("`forgebound-balance --seeds 2 --first-seed 5 --minutes 4`"), std::string::npos);
    EXPECT_NE(md.find("| 3 | 2 of 2 | "), std::string::npos) << md;
    EXPECT_NE(md.find("- Stalls: **0**; runs that did not end cleanly: **0**."), std::string::npos) << md;
    // The plot is checked only where gnuplot is installed at this path, so the test passes on
    // machines without it. The size floor catches an empty or cut-off picture.
    if (fs::exists("/usr/bin/gnuplot")) {
        EXPECT_GT(fs::file_size(dir / "out" / "balance-bot.png"), 1000u);
        EXPECT_NE(md.find("![Stage and weapon level over time](balance-bot.png)"), std::string::npos);
    }
    fs::remove_all(dir);
}

// The exit code tells the two kinds of refusal apart: 2 for an option that is malformed or
// unknown, 1 for a well-formed command whose game program does not exist.
TEST(BalanceTool, RefusesAWrongCommandLineAndAMissingGame)
{
    int code = -1;
    const std::string tool = std::string(FB_BINARY_DIR) + "/forgebound-balance";
    std::string out = RunCommand(tool + " --seeds 0", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("--seeds needs a whole number of 1 or more, not \"0\""), std::string::npos) << out;
    out = RunCommand(tool + " --fast", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("unknown option \"--fast\""), std::string::npos) << out;
    out = RunCommand(tool + " --game /nonexistent-fb-dir/forgebound", code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("no game program at /nonexistent-fb-dir/forgebound"), std::string::npos) << out;
}
