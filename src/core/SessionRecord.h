#pragma once
// A recorded session as text: what the game started from (version, seeds, wall clock, content, screen, the
// save), then every input event, frame-time change and wall-clock jump with its frame, and the state digest
// of each second. One entry a line, so a record can be read, diffed and edited by hand.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/InputEvents.h"
#include "platform/PrefsStore.h"

struct SessionRecordLine {
    enum class Kind { Input, FrameTime, WallClock, Screen, State };
    Kind kind = Kind::Input;
    int frame = 0;            // the frame (counted from 1) the entry belongs to
    InputEvent input;         // Input
    float frameTime = 0;      // FrameTime: the real seconds of this frame and the ones after
    std::int64_t ticks = 0;   // WallClock: what the clock reads from this frame on
    int width = 0;            // Screen
    int height = 0;
    float dpi = 0;
    int second = 0;           // State: the second that ended in this frame
    std::string digest;
};

struct SessionRecord {
    static constexpr int FORMAT = 1;

    std::string version;
    std::uint32_t seed = 0;
    std::int64_t wallClockTicks = 0;  // the wall clock at the first frame (WallClock ticks)
    std::string contentDigest;
    int screenWidth = 0;
    int screenHeight = 0;
    float screenDpi = 0;
    int pauseEvery = 0;
    bool debugConsole = false;
    std::vector<PrefEntry> save;      // the store as the session found it
    std::vector<SessionRecordLine> lines;  // in frame order
    std::optional<int> frames;        // how many frames ran; missing when the session did not end in order

    // Empty on success, else what is wrong and on which line; never trusts the text.
    static std::string Parse(const std::string& aText, SessionRecord& aOut);
    static std::string Load(const std::string& aPath, SessionRecord& aOut);

    // The text of the part before the first frame, and of one line.
    std::string HeaderText() const;
    static std::string LineText(const SessionRecordLine& aLine);
    static std::string EndText(int aFrames);
};

// SHA-256 over every file below aDirectory (relative path and bytes, in path order); empty when it cannot be
// read.
std::string ContentDigest(const std::string& aDirectory);
