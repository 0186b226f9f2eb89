#pragma once
// The command line of the game and its test hooks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    int frames = -1;                  // -1: run until quit
    std::string dataDir;              // empty: the user's data directory
    std::string contentDir;           // empty: the built-in content folder
    std::optional<std::uint32_t> seed;
    std::string screenshot;           // PNG written after the last frame
    std::optional<std::int64_t> wallClockSeconds;  // Unix seconds the wall clock starts at
    std::string inputFile;            // timed pointer events to replay
    int pauseEvery = 0;               // an app pause (and resume) every N frames
    bool autoplay = false;            // the bot plays (src/bot)
    std::string statsFile;            // a CSV row each game second
    bool debugConsole = false;        // the developers' console (F1, or two fingers swiped down)
    std::string recordFile;           // write the session (start, input, digests) here
    std::string replayFile;           // play a recorded session back and hold it to the record
    bool stateHash = false;           // print the state digest once a second
    bool showHelp = false;
    bool showVersion = false;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;  // --window was on the command line
};

struct AppOptionsResult {
    AppOptions options;
    std::string error;  // set when the command line is wrong (exit code 2)
};

AppOptionsResult ParseAppOptions(const std::vector<std::string>& aArgs);
std::string AppUsage();
