/*
 * Turns the command line into an AppOptions value or one error text, and supplies the help text.
 * ParseAppOptions walks the arguments once from left to right, and options that take a value pull
 * the next argument through a shared lambda. The walk ends at the first error; only a walk without
 * one reaches the checks on combinations of options. When the error is set, the options beside it
 * may be half filled, so the error has to be looked at first.
 */
#include "core/AppOptions.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace {
// 9999-12-31 23:59:59 UTC: the last second a wall-clock tick count (100 ns since year 1) can hold with room
// to run, and the end of the calendar the game's timers are written in.
constexpr std::int64_t LAST_WALL_CLOCK_SECOND = 253'402'300'799;

// Succeeds only when the whole text is one decimal number that fits T. Empty text, a leading space
// or plus sign and trailing characters fail, as does a minus sign when T is unsigned. A failure
// can still change aOut: "12x" stores 12 before the end check refuses it, so go by the result.
template <class T>
bool ParseNumber(const std::string& aText, T& aOut)
{
    const char* b = aText.data();
    const char* e = b + aText.size();
    auto res = std::from_chars(b, e, aOut);
    return res.ec == std::errc() && res.ptr == e;
}
} // namespace

// Written by hand, not built from the parser, so a changed option, default or limit has to be
// changed here too.
std::string AppUsage()
{
    return "Usage: forgebound [options]\n"
           "\n"
           "Plays Forgebound in a window (a mouse button is a finger).\n"
           "\n"
           "Options:\n"
           "  --headless            run without a window or sound device\n"
           "  --frames N            run N frames (1/60 s each when headless), then quit\n"
           "  --data-dir DIR        keep the save and logs in DIR (default: $XDG_DATA_HOME/forgebound);\n"
           "                        one game at a time per directory\n"
           "  --content DIR         read the game's content from DIR\n"
           "  --seed S              seed the random generators (reproducible runs)\n"
           "  --screenshot FILE     write a PNG of the last frame (software renderer)\n"
           "  --wall-clock T        start the wall clock at T (Unix seconds, at most the end of year 9999)\n"
           "  --input FILE          replay timed pointer events from FILE\n"
           "  --pause-every N       pause and resume the app every N frames\n"
           "  --autoplay            let the bot play (buy, merge, battle), with a progress line each game minute\n"
           "  --stats FILE          write a CSV row of the game's progress each game second to FILE\n"
           "  --debug-console       enable the developers' console (F1 opens and closes it)\n"
           "  --record FILE         write the session to FILE: how it started (version, seed, wall clock,\n"
           "                        content, save), every input event with its frame, and each second's digest\n"
           "  --replay FILE         play a recorded session again, from its save (the data directory's save is\n"
           "                        left alone), and name the first second whose digest parts from the record;\n"
           "                        exit 2 when FILE is no record this game can play, 3 when the replay parts\n"
           "  --state-hash          print \"state <second> <digest>\" once a second (money, board, stage, hero,\n"
           "                        enemies), so two runs can be compared line by line\n"
           "  --window WxH          window size in pixels (default 540x960)\n"
           "  --help                show this help and exit\n"
           "  --version             show the version and exit\n";
}

// Expects the arguments without the program's name, since a text it doesn't know is an error. When
// an option is repeated, the later value wins.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& aArgs)
{
    AppOptionsResult r;
    AppOptions& o = r.options;
    // Steps i onto the value, so the loop's own increment then moves past it. The next argument is
    // taken whatever it looks like: "--stats --headless" makes "--headless" the file name. Null
    // means the error is already set.
    auto need = [&](std::size_t& i, const std::string& aFlag) -> const std::string* {
        if (i + 1 >= aArgs.size()) {
            r.error = aFlag + " needs a value";
            return nullptr;
        }
        return &aArgs[++i];
    };
    for (std::size_t i = 0; i < aArgs.size() && r.error.empty(); ++i) {
        const std::string& a = aArgs[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--stats") {
            if (auto* v = need(i, a)) o.statsFile = *v;
        } else if (a == "--debug-console") {
            o.debugConsole = true;
        } else if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--frames") {
            // The negative default stands for running until quit, so a typed negative is refused
            // while 0 is a valid count. Testing v first also keeps the missing-value error from
            // being overwritten.
            if (auto* v = need(i, a); v && (!ParseNumber(*v, o.frames) || o.frames < 0))
                r.error = "--frames needs a whole number of 0 or more, not \"" + *v + "\"";
        } else if (a == "--pause-every") {
            // The default of 0 means no pauses, but it can't be asked for by hand.
            if (auto* v = need(i, a); v && (!ParseNumber(*v, o.pauseEvery) || o.pauseEvery < 1))
                r.error = "--pause-every needs a whole number of 1 or more, not \"" + *v + "\"";
        } else if (a == "--seed") {
            // Parsed into a local so that only a good number fills the optional. Its unsigned
            // 32-bit type makes ParseNumber refuse "-1" and 4294967296 without a range check.
            std::uint32_t s = 0;
            if (auto* v = need(i, a)) {
                if (ParseNumber(*v, s)) {
                    o.seed = s;
                } else {
                    r.error = "--seed needs a whole number from 0 to 4294967295, not \"" + *v + "\"";
                }
            }
        } else if (a == "--wall-clock") {
            std::int64_t t = 0;
            if (auto* v = need(i, a)) {
                if (ParseNumber(*v, t) && t >= 0 && t <= LAST_WALL_CLOCK_SECOND) {
                    o.wallClockSeconds = t;
                } else {
                    r.error = "--wall-clock needs Unix seconds from 0 to " + std::to_string(LAST_WALL_CLOCK_SECOND) +
                              " (the end of year 9999), not \"" + *v + "\"";
                }
            }
        } else if (a == "--data-dir" || a == "--content") {
            // An empty value would quietly mean the default folder: the player's real save, or the built-in content.
            if (auto* v = need(i, a)) {
                if (v->empty()) r.error = a + " needs a directory, not an empty text";
                else (a == "--data-dir" ? o.dataDir : o.contentDir) = *v;
            }
        } else if (a == "--screenshot") {
            if (auto* v = need(i, a)) o.screenshot = *v;
        } else if (a == "--input") {
            if (auto* v = need(i, a)) o.inputFile = *v;
        } else if (a == "--record" || a == "--replay") {
            if (auto* v = need(i, a)) {
                if (v->empty()) r.error = a + " needs a file, not an empty text";
                else (a == "--record" ? o.recordFile : o.replayFile) = *v;
            }
        } else if (a == "--state-hash") {
            o.stateHash = true;
        } else if (a == "--window") {
            o.windowGiven = true;
            if (auto* v = need(i, a)) {
                const auto x = v->find('x');
                // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails
                // because "960x2" isn't wholly a number. The order matters, as the substr calls
                // count on an x having been found. Sizes under 90 by 160 get the same message.
                if (x == std::string::npos || !ParseNumber(v->substr(0, x), o.windowWidth) ||
                    !ParseNumber(v->substr(x + 1), o.windowHeight) || o.windowWidth < 90 || o.windowHeight < 160)
                    r.error = "--window needs a size like 540x960, not \"" + *v + "\"";
            }
        } else {
            r.error = "unknown option \"" + a + "\"";
        }
    }
    // Skipped after an error, so the first one is kept. Seed and wall clock are tested for
    // presence, not value, so "--seed 0" is refused as well; a pauseEvery above 0 means it was
    // given, as the walk accepts nothing lower.
    if (r.error.empty() && !o.replayFile.empty()) {
        // The record decides these; a second source would make the replay another game.
        if (!o.recordFile.empty()) r.error = "--record and --replay cannot be used together";
        else if (o.seed) r.error = "--replay takes the seed from the record; leave out --seed";
        else if (o.wallClockSeconds) r.error = "--replay takes the wall clock from the record; leave out --wall-clock";
        else if (!o.inputFile.empty()) r.error = "--replay takes its input from the record; leave out --input";
        else if (o.pauseEvery > 0) r.error = "--replay takes --pause-every from the record; leave it out";
        else if (o.debugConsole) r.error = "--replay opens the console when the record did; leave out --debug-console";
        else if (o.autoplay) r.error = "--replay plays the taps the record holds, the bot's too; leave out --autoplay";
    }
    // A replay may leave out --frames because GameApp then takes the count from the record.
    // "--frames 0" passes too, as only the negative default counts as not given.
    if (r.error.empty() && !o.screenshot.empty() && o.frames < 0 && o.replayFile.empty())
        r.error = "--screenshot needs --frames N (the screenshot is taken after the last frame)";
    return r;
}
