// The windowed game loads its save and content on a thread while SDL opens the window: a start that works
// plays on, and one the content or the save refuses stops with the reason, as a headless one does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/DataDirLock.h"
#include "support/FileText.h"
#include "support/RunCommand.h"

namespace {
class WindowedStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("fb-windowed-start-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // SDL's video start-up leaves a block of the system's D-Bus library behind (see FrameCapProcessTest).
        const std::filesystem::path suppressions = dir / "lsan.supp";
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        env = "LSAN_OPTIONS=suppressions=" + suppressions.string() +
              " DISPLAY=:fb-none SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Run(const std::string& aArgs, int& aCode) const
    {
        return RunCommand(env + " " + std::string(FB_BINARY_DIR) + "/forgebound " + aArgs, aCode);
    }

    std::filesystem::path dir;
    std::string env;
};
} // namespace

TEST_F(WindowedStart, AWindowedStartPlaysOnAndEveryRefusalStopsItWithTheReason)
{
    {
        SCOPED_TRACE("a working start");
        int code = -1;
        const std::string out = Run("--frames 10 --data-dir " + (dir / "ok").string(), code);
        ASSERT_EQ(code, 0) << out;
        EXPECT_EQ(out.find("running headless"), std::string::npos) << "no window was opened:\n" << out;
        EXPECT_TRUE(std::filesystem::exists(dir / "ok" / "save.db"));
        // The string table and the locale came from the half loaded beside the window; the scene then ran.
        const std::string log = FileText(dir / "ok" / "forgebound.log");
        EXPECT_NE(log.find("Language en"), std::string::npos) << log;
        EXPECT_NE(log.find("Forgebound stopped."), std::string::npos) << log;
    }
    {
        SCOPED_TRACE("content without its string table");
        const std::filesystem::path content = dir / "empty-content";
        std::filesystem::create_directories(content);
        int code = -1;
        const std::string out = Run("--frames 10 --content " + content.string() + " --data-dir " + (dir / "c").string(), code);
        EXPECT_EQ(code, 1) << out;
        EXPECT_NE(out.find("forgebound: " + (content / "text" / "strings.json").string() + ": cannot be read"),
                  std::string::npos)
            << out;
    }
    {
        SCOPED_TRACE("a data directory another game holds");
        std::filesystem::create_directories(dir / "held");
        DataDirLock::Attempt held = DataDirLock::Acquire((dir / "held").string());
        ASSERT_EQ(held.outcome, DataDirLock::Outcome::Acquired);
        int code = -1;
        const std::string out = Run("--frames 10 --data-dir " + (dir / "held").string(), code);
        EXPECT_EQ(code, 1) << out;
        EXPECT_NE(out.find("another game is already running"), std::string::npos) << out;
        EXPECT_NE(out.find(std::to_string(::getpid())), std::string::npos) << "the holder is named:\n" << out;
        EXPECT_FALSE(std::filesystem::exists(dir / "held" / "save.db"));
    }
}
