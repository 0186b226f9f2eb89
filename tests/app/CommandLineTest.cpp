/*
 * Checks the command line at two levels. The first tests call the option and input script parsers
 * directly and compare their error texts, where an empty text means success. The later ones start
 * the built program through RunGame and look at its exit code, its output and the files it leaves.
 * Across them 0 is success, 2 a command line that is refused and 1 a start that fails on a file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

#include "core/AppOptions.h"
#include "core/InputScript.h"

namespace {
struct ProcessResult {
    // The exit status, or -1 when the program could not be started or was ended by a signal.
    int code;
    std::string output;
};
// aArgs is pasted into a shell command, so quoting in it works as in a terminal: '' passes an
// empty argument.
ProcessResult RunGame(const std::string& aArgs)
{
    // popen hands back standard output only; the redirection adds the error messages, which the
    // tests search as well.
    const std::string cmd = std::string(FB_BINARY_DIR) + "/forgebound " + aArgs + " 2>&1";
    ProcessResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // The output has been read to its end before this waits for the program, so a full pipe cannot
    // block it. The result is a wait status and has to be unpacked to get the exit code.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
} // namespace

TEST(CommandLine, ParsesEveryHookAndRejectsWhatIsWrong)
{
    struct Case {
        std::vector<std::string> args;
        std::string error;  // fragment; empty means valid
    };
    // Each case needs at least one argument, since the failure messages print args[0]. Limits are
    // tried from both sides: 253402300799 is accepted and one second more is refused.
    const Case cases[] = {
        {{"--headless", "--frames", "30", "--seed", "7", "--data-dir", "/tmp/x"}, ""},
        {{"--wall-clock", "1767225600", "--pause-every", "5", "--input", "f.txt"}, ""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frames", "3x"}, "--frames needs a whole number"},
        {{"--pause-every", "0"}, "--pause-every needs a whole number of 1 or more"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--wall-clock", "soon"}, "--wall-clock needs Unix seconds"},
        {{"--wall-clock", "253402300799"}, ""},  // the last second of year 9999
        {{"--wall-clock", "253402300800"}, "--wall-clock needs Unix seconds from 0 to 253402300799"},
        {{"--wall-clock", "900000000000"}, "--wall-clock needs Unix seconds"},
        {{"--data-dir", ""}, "--data-dir needs a directory"},
        {{"--content", ""}, "--content needs a directory"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--window", "12"}, "--window needs a size"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--autoplay", "--stats", "s.csv"}, ""},
        {{"--stats"}, "--stats needs a value"},
        {{"--record", "s.rec", "--state-hash", "--seed", "4", "--input", "f.txt"}, ""},
        {{"--replay", "s.rec", "--screenshot", "a.png"}, ""},  // a replay knows its length
        {{"--record", ""}, "--record needs a file"},
        {{"--replay", "s.rec", "--record", "t.rec"}, "--record and --replay cannot be used together"},
        {{"--replay", "s.rec", "--seed", "4"}, "takes the seed from the record"},
        {{"--replay", "s.rec", "--wall-clock", "5"}, "takes the wall clock from the record"},
        {{"--replay", "s.rec", "--input", "f.txt"}, "takes its input from the record"},
        {{"--replay", "s.rec", "--pause-every", "5"}, "takes --pause-every from the record"},
        {{"--replay", "s.rec", "--debug-console"}, "opens the console when the record did"},
        {{"--replay", "s.rec", "--autoplay"}, "leave out --autoplay"},
    };
    for (const auto& c : cases) {
        AppOptionsResult r = ParseAppOptions(c.args);
        // Valid cases need their own branch: an empty fragment is found in every string, so the
        // search below would pass whatever error came back.
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "") << c.args[0];
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << " gave: " << r.error;
        }
    }
    // The table looks at errors only; this makes sure that accepted values also reach the options.
    AppOptionsResult ok = ParseAppOptions({"--headless", "--frames", "30", "--seed", "7"});
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.frames, 30);
    EXPECT_EQ(ok.options.seed, 7u);
}

TEST(CommandLine, InputScriptLinesAndErrors)
{
    InputScript s;
    // Takes in a comment line, a blank line, a comment after an event and a last event that
    // belongs first; only the three events may remain.
    EXPECT_EQ(InputScript::Parse("# tap the buy button\n12 down 540 1700\n\n14 up 540 1700  # release\n10 move 1 2\n", s), "");
    ASSERT_EQ(s.events.size(), 3u);
    EXPECT_EQ(s.events[0].frame, 10);  // sorted by frame
    EXPECT_EQ(s.events[1].kind, ScriptedPointer::Kind::Down);
    // After sorting, the release at frame 14 is the last of the three.
    EXPECT_FLOAT_EQ(s.events[2].y, 1700);
    EXPECT_EQ(InputScript::Parse("3 press 1 2", s), "line 1: unknown event \"press\" (down, move or up)");
    EXPECT_EQ(InputScript::Parse("1 down 1 2\nx", s), "line 2: expected \"<frame> down|move|up <x> <y>\"");
    EXPECT_EQ(InputScript::Parse("1 down 1 2 3", s), "line 1: unexpected \"3\"");
}

TEST(CommandLine, ProgramAnswersHelpVersionAndBadFlagsAsUsersExpect)
{
    ProcessResult help = RunGame("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("Usage: forgebound"), std::string::npos);
    ProcessResult version = RunGame("--version");
    EXPECT_EQ(version.code, 0);
    // The two literals are joined at compile time, so FB_VERSION has to be defined as a quoted
    // string.
    EXPECT_NE(version.output.find("forgebound " FB_VERSION), std::string::npos);
    ProcessResult bad = RunGame("--frames nine");
    EXPECT_EQ(bad.code, 2);
    // The message has to name the bad option and also point to the help.
    EXPECT_NE(bad.output.find("--frames needs a whole number"), std::string::npos);
    EXPECT_NE(bad.output.find("Try 'forgebound --help'"), std::string::npos);
    // Refused before anything runs: an empty directory must not fall back to the player's real save.
    ProcessResult emptyDir = RunGame("--headless --frames 1 --data-dir ''");
    EXPECT_EQ(emptyDir.code, 2);
    EXPECT_NE(emptyDir.output.find("--data-dir needs a directory"), std::string::npos) << emptyDir.output;
    ProcessResult farClock = RunGame("--headless --frames 1 --wall-clock 900000000000");
    EXPECT_EQ(farClock.code, 2);
    EXPECT_NE(farClock.output.find("end of year 9999"), std::string::npos) << farClock.output;
}

TEST(CommandLine, HeadlessRunBootsTheSceneRunsItsFramesAndLeavesASave)
{
    // The directory is not created here, so the run also shows that the game makes a missing data
    // directory itself.
    const auto dir = std::filesystem::temp_directory_path() / ("fb-cli-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ProcessResult r = RunGame("--headless --frames 30 --seed 3 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "save.db"));
    EXPECT_TRUE(std::filesystem::exists(dir / "forgebound.log"));
    // The options are well formed and only the script file is absent, so the code is 1 and not 2.
    ProcessResult missing = RunGame("--headless --frames 1 --data-dir " + dir.string() + " --input /nonexistent/script.txt");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.output.find("cannot be read"), std::string::npos);
    std::filesystem::remove_all(dir);
}
