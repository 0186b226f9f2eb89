// The built game left alone: ten minutes of a headless run on a fresh data directory fight the first stage to
// its end, and the save tool finds the second stage stored.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/RunCommand.h"

TEST(BattleProcess, TenMinutesWithNoInputClearTheFirstStageAndSaveTheSecond)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fb-battle-process-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = (dir / "data").string();

    int code = -1;
    const std::string out = RunCommand(std::string(FB_BINARY_DIR) + "/forgebound --headless --frames 36000 --data-dir " + data, code);
    ASSERT_EQ(code, 0) << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);

    std::ifstream in(dir / "data" / "analytics.jsonl");
    std::stringstream analytics;
    analytics << in.rdbuf();
    EXPECT_NE(analytics.str().find(R"("event":"level_finish","params":{"Stage":"1"})"), std::string::npos) << analytics.str();

    const std::string dump = RunCommand(std::string(FB_BINARY_DIR) + "/forgebound-save dump --data-dir " + data, code);
    ASSERT_EQ(code, 0) << dump;
    EXPECT_NE(dump.find("\"stage\"\tint\t2\n"), std::string::npos) << dump;
    fs::remove_all(dir);
}
