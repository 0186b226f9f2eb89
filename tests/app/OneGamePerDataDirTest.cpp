// Two games on one data directory: the second refuses to start and names the directory, the save tool
// still reads the running game's save, and the first game's save comes out whole.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/KilledGame.h"
#include "support/RunCommand.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
// The game without --frames runs until it is told to stop.
pid_t StartGame(const std::string& aDataDir)
{
    const std::string program = FB_BINARY_DIR "/forgebound";
    std::vector<std::string> args{program, "--headless", "--data-dir", aDataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

TEST(OneGamePerDataDir, ASecondGameRefusesAndTheFirstKeepsItsSave)
{
    const fs::path root = fs::temp_directory_path() / ("fb-lock-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const std::string data = (root / "data").string();
    const std::string tool = FB_BINARY_DIR "/forgebound-save";

    RunningGame first{StartGame(data)};
    ASSERT_GT(first.pid, 0);
    // The save tool reads while the game runs: wait until the first item is in the save.
    int code = -1;
    std::string dump;
    for (int i = 0; i < 200 && dump.find("\"first_item_spawned\"\tint\t1") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        dump = RunCommand(tool + " dump --data-dir " + data, code);
    }
    ASSERT_EQ(code, 0) << dump;
    ASSERT_NE(dump.find("\"cell_Cell 0x0_chain\"\tstring\t\"weapon\""), std::string::npos) << dump;

    const std::string second = RunCommand(FB_BINARY_DIR "/forgebound --headless --frames 30 --data-dir " + data, code);
    EXPECT_NE(code, 0);
    EXPECT_NE(second.find("already running on the data directory " + data), std::string::npos) << second;
    const std::string verifyWhileRunning = RunCommand(tool + " verify --data-dir " + data, code);
    EXPECT_EQ(code, 0) << verifyWhileRunning;

    EXPECT_EQ(first.Stop(), 0);

    const std::string after = RunCommand(tool + " dump --data-dir " + data, code);
    ASSERT_EQ(code, 0) << after;
    EXPECT_NE(after.find("\"cell_Cell 0x0_chain\"\tstring\t\"weapon\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"first_item_spawned\"\tint\t1"), std::string::npos) << after;
    const std::string verified = RunCommand(tool + " verify --data-dir " + data, code);
    EXPECT_EQ(code, 0) << verified;
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();

    // Once the first has gone, the directory is free again.
    const std::string third = RunCommand(FB_BINARY_DIR "/forgebound --headless --frames 5 --data-dir " + data, code);
    EXPECT_EQ(code, 0) << third;
    fs::remove_all(root);
}
