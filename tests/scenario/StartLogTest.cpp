// What the real game writes to its log while it starts: the version and the save's place, and the screens
// that actually go away, not the hide every screen gets when it is built.
#include <string>

#include "platform/Log.h"
#include "support/PlayedGame.h"

namespace {
class StartLog : public PlayedGame {};

TEST_F(StartLog, OnlyTheTransitionScreenThatWasShownReportsItsHide)
{
    LogCapture log;
    Boot();
    Run(120);
    std::vector<std::string> hides;
    for (const LogLine& line : log.Lines())
        if (line.text.rfind("HideView: name = ", 0) == 0) hides.push_back(line.text);
    EXPECT_EQ(hides, std::vector<std::string>{"HideView: name = TransitionView"});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "starting; save in " + (dir / "data").string()));
}
} // namespace
