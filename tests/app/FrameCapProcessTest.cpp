// The game program's frame rate: a window is held to 60 frames a second even where presenting does not
// wait for the display (SDL's dummy video driver claims vsync and keeps none), while a headless run goes
// as fast as it can.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/RunCommand.h"

namespace {
struct Timed {
    int code = -1;
    double seconds = 0;
    std::string output;
};

Timed RunTimed(const std::string& aEnv, const std::string& aArgs, const std::filesystem::path& aDataDir)
{
    Timed t;
    const auto start = std::chrono::steady_clock::now();
    t.output = RunCommand(aEnv + " " + std::string(FB_BINARY_DIR) + "/forgebound " + aArgs + " --data-dir " + aDataDir.string(),
                          t.code);
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return t;
}

class FrameCap : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("fb-framecap-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(FrameCap, AWindowWithoutARealVsyncRunsAtSixtyFramesASecond)
{
    // SDL's video start-up leaves a block of the system's D-Bus library behind, which the leak checker of a
    // sanitizer build would count against the game: that library alone is excused.
    std::filesystem::create_directories(dir);
    const std::filesystem::path suppressions = dir / "lsan.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const std::string env = "LSAN_OPTIONS=suppressions=" + suppressions.string() +
                            " DISPLAY=:fb-none SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    // 120 frames at 60 a second cannot take less than two seconds; uncapped they take a fraction of one.
    const Timed t = RunTimed(env, "--frames 120", dir / "window");
    ASSERT_EQ(t.code, 0) << t.output;
    EXPECT_EQ(t.output.find("running headless"), std::string::npos) << "no window was opened:\n" << t.output;
    EXPECT_GE(t.seconds, 1.9);
}

TEST_F(FrameCap, AHeadlessRunIsNotCapped)
{
    // Capped, 300 frames would take five seconds.
    const Timed t = RunTimed("", "--headless --frames 300", dir / "headless");
    ASSERT_EQ(t.code, 0) << t.output;
    EXPECT_LT(t.seconds, 5.0);
}
} // namespace
