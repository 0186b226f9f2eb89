/*
 * Boots the game without a window on a tiny content folder written to the temp directory, runs a
 * fixed number of frames and checks what the run leaves behind. Since the scene is built from
 * JSON, a test holds no pointer to its probe components; they report through static counters that
 * the fixture zeroes. A test that needs another scene overwrites main.json before Boot, because
 * that is when the file is read. The last test stands apart: it starts the built program as a
 * child process and stops it with a signal.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/Composition.h"
#include "core/GameApp.h"
#include "platform/ComponentRegistry.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Routine.h"
#include "platform/WallClock.h"
#include "platform/ui/PointerEvents.h"

namespace fs = std::filesystem;

namespace {
struct Clicker : Component, IPointerClickHandler {
    // Static because the instance is created by the scene loader from its type name, so a test can
    // read the count without finding the object. It outlives each test and has to be zeroed in
    // SetUp.
    inline static int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

struct PauseCounter : Component {
    inline static int pauses = 0;
    inline static int resumes = 0;
    inline static int quits = 0;
    // The conditional yields a reference to one of the two counters, so a single increment serves
    // both directions.
    void OnApplicationPause(bool aPaused) override { ++(aPaused ? pauses : resumes); }
    void OnApplicationQuit() override { ++quits; }
};

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        // The process id and the test name keep the folders of parallel runs and of different
        // tests apart.
        root = fs::temp_directory_path() / ("fb-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "content" / "data");
        fs::create_directories(root / "content" / "scenes");
        fs::create_directories(root / "content" / "text");
        std::ofstream(root / "content" / "text" / "strings.json") << R"({"languages":{"en":"English"},"strings":{}})";
        // The default scene: one object with a PauseCounter. Opening the file again for writing
        // truncates it, which is how other tests replace the scene.
        std::ofstream(root / "content" / "scenes" / "main.json")
            << R"({"objects":[{"name":"Probe","components":[{"type":"PauseCounter"}]}]})";
        // Has to come before Boot, since scene files refer to components by these names and an
        // unknown name makes Boot fail.
        ComponentRegistry::Register<PauseCounter>("PauseCounter");
        ComponentRegistry::Register<Clicker>("Clicker");
        Clicker::clicks = 0;
        PauseCounter::pauses = PauseCounter::resumes = PauseCounter::quits = 0;
    }
    void TearDown() override
    {
        Context::Reset();
        fs::remove_all(root);
    }
    AppOptions Options(int aFrames)
    {
        AppOptions o;
        o.headless = true;
        o.frames = aFrames;
        o.dataDir = (root / "data").string();
        o.contentDir = (root / "content").string();
        return o;
    }
    fs::path root;
};
} // namespace

TEST_F(GameAppTest, PauseEveryNFramesAndAnOrderlyQuitPassesThroughThePause)
{
    AppOptions o = Options(10);
    // With 10 frames and a pause every 3, the pauses fall on frames 3, 6 and 9, each followed by a
    // resume; frame 10 adds none, so the fourth pause can come from Shutdown alone.
    o.pauseEvery = 3;
    GameApp app(o);
    ASSERT_TRUE(app.Boot()) << app.error();
    app.RunHeadless();
    EXPECT_EQ(app.framesRun(), 10);
    EXPECT_EQ(PauseCounter::pauses, 3);  // frames 3, 6, 9
    EXPECT_EQ(PauseCounter::resumes, 3);
    app.Shutdown();
    EXPECT_EQ(PauseCounter::pauses, 4);  // the quit's own pause: where the game saves
    EXPECT_EQ(PauseCounter::quits, 1);
}

TEST_F(GameAppTest, BootTakesTheTypesAndCheatsFromTheGivenPartsAndRefusesWithoutTypes)
{
    // The program's own parts come back whatever the test does with them.
    struct Restore {
        // A destructor is used because a failed ASSERT returns from the test early, and the parts
        // are shared by whatever test runs next in this process.
        ~Restore() { GameApp::UseParts(GameComposition()); }
    } restore;

    // With no parts there is nothing to register the types, so Boot has to return false and say
    // why instead of starting an empty game.
    GameApp::UseParts({});
    {
        GameApp app(Options(1));
        EXPECT_FALSE(app.Boot());
        EXPECT_NE(app.error().find("composition root"), std::string::npos) << app.error();
    }

    // Statics can be used in the lambdas below without a capture. They are zeroed separately
    // because they keep their values if the test is repeated in one process.
    static int types = 0;
    static int cheats = 0;
    types = cheats = 0;
    GameApp::UseParts({[] { ++types; }, [] { ++cheats; }});
    {
        GameApp app(Options(1));
        ASSERT_TRUE(app.Boot()) << app.error();
        EXPECT_EQ(types, 1);
        EXPECT_EQ(cheats, 0);  // the console's commands only with --debug-console
    }
    AppOptions console = Options(1);
    console.debugConsole = true;
    {
        GameApp app(console);
        ASSERT_TRUE(app.Boot()) << app.error();
        // The counters are not reset between the two boots: the second boot raises types from 1 to
        // 2, while cheats goes from 0 to 1 because this run has the console on.
        EXPECT_EQ(types, 2);
        EXPECT_EQ(cheats, 1);
    }
}

TEST_F(GameAppTest, WallClockHookStartsAtTheGivenTimeAndRunsWithTheFrames)
{
    // Sixty frames at a sixtieth of a second each move the clock on by one second, the 1.0
    // expected at the end.
    AppOptions o = Options(60);
    o.wallClockSeconds = 1767225600;  // 2026-01-01 00:00
    GameApp app(o);
    ASSERT_TRUE(app.Boot()) << app.error();
    // The LL suffix forces 64-bit arithmetic; the product is far beyond the 32-bit range.
    const std::int64_t start = WallClock::UNIX_EPOCH_TICKS + 1767225600LL * WallClock::TICKS_PER_SECOND;
    EXPECT_EQ(WallClock::NowTicks(), start);
    app.RunHeadless();
    // The millisecond of tolerance leaves room for rounding each frame's time to whole ticks.
    EXPECT_NEAR(static_cast<double>(WallClock::NowTicks() - start) / WallClock::TICKS_PER_SECOND, 1.0, 1e-3);
}

TEST_F(GameAppTest, UnflushedWritesAreCommittedOnAnOrderlyQuit)
{
    {
        GameApp app(Options(1));
        ASSERT_TRUE(app.Boot()) << app.error();
        // Nothing flushes the store after this write, so the value can reach the disk only through
        // Shutdown.
        Prefs::Store().SetInt("left_unflushed", 42);
        app.Shutdown();
    }
    // Drops the state held in memory. The second app gets the same data directory from Options, so
    // the 42 it reads must come from the saved file, and the default 0 would show a lost write.
    Context::Reset();
    GameApp again(Options(1));
    ASSERT_TRUE(again.Boot()) << again.error();
    EXPECT_EQ(Prefs::Store().GetInt("left_unflushed", 0), 42);
}

TEST_F(GameAppTest, BrokenContentStopsTheBootWithTheFileAndPath)
{
    std::ofstream(root / "content" / "scenes" / "main.json")
        << R"({"objects":[{"name":"Probe","components":[{"type":"NoSuchThing"}]}]})";
    GameApp app(Options(1));
    EXPECT_FALSE(app.Boot());
    // The message joins the file name with the path of the faulty value inside the JSON, so a
    // content author can find it directly.
    EXPECT_NE(app.error().find("main.json: /objects/0/components/0/type: unknown component type \"NoSuchThing\""),
              std::string::npos)
        << app.error();
}

TEST_F(GameAppTest, InputScriptTapsReachTheButtonThroughThePointerPath)
{
    std::ofstream(root / "content" / "scenes" / "main.json") << R"({"objects":[
      {"name":"Camera","components":[{"type":"Camera"}]},
      {"name":"Canvas","transform":"RectTransform","components":[
         {"type":"Canvas"},{"type":"CanvasScaler"},{"type":"GraphicRaycaster"}],
       "children":[{"name":"Buy",
         "transform":{"type":"RectTransform","sizeDelta":[300,200],"anchoredPosition":[0,-600]},
         "components":[{"type":"Image"},{"type":"Clicker"}]}]}]})";
    // The button sits 600 units below the centre: at y 1560 counted from the top.
    std::ofstream(root / "script.txt") << "# two taps on the button, one beside it\n"
                                          "5 down 540 1560\n6 up 540 1560\n"
                                          "10 down 540 1500\n11 move 545 1503\n12 up 545 1503\n"
                                          "20 down 100 100\n21 up 100 100\n";
    // Thirty frames leave room after the script's last entry on frame 21. The button spans x 390
    // to 690 and y 1460 to 1660, so 540,1560 and 540,1500 hit it and 100,100 misses. The second
    // tap shifts by 5 and 3 units before its release and still counts as a click.
    AppOptions o = Options(30);
    o.inputFile = (root / "script.txt").string();
    GameApp app(o);
    ASSERT_TRUE(app.Boot()) << app.error();
    app.RunHeadless();
    EXPECT_EQ(Clicker::clicks, 2);
}

TEST(GameProcess, SigtermEndsTheGameInOrder)
{
    const fs::path dir = fs::temp_directory_path() / ("fb-sigterm-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string exe = std::string(FB_BINARY_DIR) + "/forgebound";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The argument list is variadic, so its terminator has to be passed as a real char
        // pointer.
        execl(exe.c_str(), exe.c_str(), "--headless", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        // Reached only if the exec fails. _exit skips the exit handlers and buffers copied from
        // the test process, and 127 makes the exit status check below fail.
        _exit(127);
    }
    // Wait until it has booted (its log says so), then ask it to stop.
    for (int i = 0; i < 200 && !fs::exists(dir / "save.db"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The poll above gives up after 200 waits of 20 ms, about 4 seconds. The database can appear
    // before the boot is over, so this adds a short margin before the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // False if the signal itself killed the process, which is what SIGTERM does by default; a
    // normal exit shows that the game handled it.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream log(dir / "forgebound.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Forgebound stopped."), std::string::npos);
    fs::remove_all(dir);
}
