// The developers' console: its three commands on the real game, the two-finger swipe that opens and closes it,
// an error that opens it, and F1 on the desktop.
#include <cstdlib>

#include "battle/BattleMaster.h"
#include "battle/WeaponLibrary.h"
#include "core/Settings.h"
#include "platform/Log.h"
#include "platform/debug/DebugConsole.h"
#include "platform/sdl/SdlGraphics.h"
#include "support/PlayedGame.h"
#include "cheats/ConsoleHelper.h"
#include "cheats/StageCheat.h"
#include "cheats/WeaponCheat.h"
#include "cheats/LevelCheat.h"

namespace {
using Side = ConsoleHelper::SwipeSide;
using Corner = ConsoleHelper::SwipeCorner;

// The first two rows pin the limit from both sides: with a minimum of 10, a move of exactly 10 is
// no swipe and leaves side and corner at None, while 10.5 is one.
TEST(Swipes, SideCornerAndTheMinimumDistance)
{
    struct Case {
        Vector2 from, to;
        bool swiped;
        Side side;
        Corner corner;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, false, Side::None, Corner::None},
        {{0, 0}, {10.5f, 0}, true, Side::Right, Corner::RightDown},  // angle 0
        {{0, 0}, {20, 20}, true, Side::Right, Corner::LeftDown},     // equal parts count as horizontal; angle 45
        {{0, 0}, {0, -30}, true, Side::Down, Corner::RightUp},       // straight down: angle -90
        {{0, 0}, {0, 30}, true, Side::Up, Corner::RightDown},
        {{50, 50}, {20, 40}, true, Side::Left, Corner::RightUp},  // angle -162
        {{50, 50}, {60, 10}, true, Side::Down, Corner::LeftUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        // A fresh value for each row, so a side or corner from the row before can't leak into this
        // one.
        ConsoleHelper::SwipeData s;
        s.startPosition = c.from;
        s.endPosition = c.to;
        EXPECT_EQ(s.DetectSwipe(10), c.swiped);
        EXPECT_EQ(s.isSwiped, c.swiped);
        EXPECT_EQ(s.side, c.side);
        EXPECT_EQ(s.corner, c.corner);
    }
}

class DebugConsoleTest : public PlayedGame {
protected:
    // The option has to be set before the boot: a game booted without it has no commands and no
    // ConsoleHelper.
    void SetUp() override
    {
        PlayedGame::SetUp();
        options.debugConsole = true;
        BootPastTheStart();
    }
    // Only queues the press and the release; nothing reacts until the next Run. Two calls in a row
    // therefore reach the game in the same frame, as two fingers would. Y grows upwards, so 1500
    // to 1200 is a swipe down.
    void Swipe(int aFinger, Vector2 aFrom, Vector2 aTo)
    {
        InputEvent e;
        e.pointerId = aFinger;
        e.type = InputEventType::PointerDown;
        e.position = aFrom;
        InputQueue::Push(e);
        e.type = InputEventType::PointerUp;
        e.position = aTo;
        InputQueue::Push(e);
    }
};

TEST_F(DebugConsoleTest, TheCommandsSetTheMoneyTheStageAndTheWeapons)
{
    ASSERT_EQ(DebugConsole::Commands().size(), 3u);
    DebugConsole::Run("LevelCheat");
    Run(1);
    // LevelCheat is the command that sets the money: 1000 below the largest 32-bit int,
    // 2147483647.
    EXPECT_EQ(Money(), 2147482647);

    // Run takes only a name, so a command's argument is a field set on the registered object
    // beforehand. The cast is unchecked and relies on the name matching the type.
    auto& stage = static_cast<StageCheat&>(*DebugConsole::Find("StageCheat"));
    stage.stage = 5;
    DebugConsole::Run("StageCheat");
    Run(2);
    EXPECT_EQ(app->scene().FindObjectOfType<BattleMaster>()->Stage(), 5);

    WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    const int before = weapons->LastWeaponLevel();
    DebugConsole::Run("WeaponCheat");  // openAllWeapons is off
    EXPECT_EQ(weapons->LastWeaponLevel(), before);
    static_cast<WeaponCheat&>(*DebugConsole::Find("WeaponCheat")).openAllWeapons = true;
    DebugConsole::Run("WeaponCheat");
    // Levels count from zero, so with every weapon open the last level is the size of the list
    // minus one.
    EXPECT_EQ(weapons->LastWeaponLevel(), static_cast<int>(weapons->weapons.size()) - 1);
}

TEST_F(DebugConsoleTest, TwoFingersDownOpenItTwoUpCloseItAndASidewaysFirstFingerSpoilsTheGesture)
{
    ASSERT_NE(app->scene().FindObjectOfType<ConsoleHelper>(), nullptr);
    EXPECT_FALSE(DebugConsole::IsShown());
    Swipe(0, {300, 1500}, {300, 1200});
    Swipe(1, {700, 1500}, {700, 1200});
    Run(1);
    EXPECT_TRUE(DebugConsole::IsShown());
    Swipe(0, {300, 1200}, {300, 1500});
    Swipe(1, {700, 1200}, {700, 1500});
    Run(1);
    EXPECT_FALSE(DebugConsole::IsShown());
    // Finger 0 sideways, fingers 1 and 2 down: the first two swipes disagree.
    Swipe(0, {300, 1500}, {600, 1500});
    // Fingers 1 and 2 alone would make the opening gesture, so the console staying closed shows
    // that the sideways finger counts.
    Swipe(1, {500, 1500}, {500, 1200});
    Swipe(2, {700, 1500}, {700, 1200});
    Run(1);
    EXPECT_FALSE(DebugConsole::IsShown());
}

TEST_F(DebugConsoleTest, AnErrorOrF1OpensItAndF1ClosesIt)
{
    // The error opens the console at once, without a frame; F1 waits in the queue for one. As F1
    // toggles, the first press closes it and the second opens it again.
    Log::Error("something broke");
    EXPECT_TRUE(DebugConsole::IsShown());
    InputEvent key;
    key.type = InputEventType::KeyDown;
    key.key = InputKey::F1;
    InputQueue::Push(key);
    Run(1);
    EXPECT_FALSE(DebugConsole::IsShown());
    InputQueue::Push(key);
    Run(1);
    EXPECT_TRUE(DebugConsole::IsShown());
    ASSERT_NE(DebugConsole::Window(), nullptr);
    // The picture is taken only when the variable names a folder; otherwise the test ends here.
    if (const char* shots = std::getenv("FB_SCREENSHOT_DIR")) {
        Run(2);
        EXPECT_TRUE(Screenshot::Capture(app->scene(), std::string(shots) + "/debug-console.png"));
    }
}

class DebugConsoleOff : public PlayedGame {};

TEST_F(DebugConsoleOff, WithoutTheOptionF1AndErrorsOpenNothing)
{
    Boot();
    Run(30);
    EXPECT_TRUE(DebugConsole::Commands().empty());
    EXPECT_EQ(app->scene().FindObjectOfType<ConsoleHelper>(), nullptr);
    InputEvent key;
    key.type = InputEventType::KeyDown;
    key.key = InputKey::F1;
    InputQueue::Push(key);
    Run(1);
    // The error comes after F1 on purpose: the other way round, F1 could close a console the error
    // had opened, and the check below would still pass.
    Log::Error("something broke");
    EXPECT_FALSE(DebugConsole::IsShown());
}
} // namespace
