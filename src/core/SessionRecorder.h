#pragma once
// Writes a session record while the game runs: the header at boot, then each frame's frame-time change,
// wall-clock jump and screen change, the input as the pointer system drains it, and the digest of every
// second. Lines go out as they happen, so a session that crashes leaves a record of everything up to it.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/SessionRecord.h"

class ManualWallClock;

class SessionRecorder {
public:
    // Null (and the reason in aError) when the file cannot be written.
    static std::unique_ptr<SessionRecorder> Create(const std::string& aPath, std::string& aError);

    // Writes the header: this game's version, the seed and options given, the wall clock and screen now,
    // the content's digest and the save as the store holds it. Empty on success, else what went wrong.
    std::string Start(std::uint32_t aSeed, int aPauseEvery, bool aDebugConsole, const std::string& aContentDir);
    void Start(const SessionRecord& aHeader);
    // Before the frame runs. When aFollowSystemClock, a wall clock left behind by a pause or a minimised
    // window catches up with the system's, and the jump is recorded.
    void BeforeFrame(int aFrame, float aFrameTime, ManualWallClock& aClock, bool aFollowSystemClock);
    // The events the frame drained, before they are dispatched: stamped with the game's real time (the
    // front end's own clock cannot be given back) and written down.
    void Capture(std::vector<InputEvent>& aEvents);
    void State(int aFrame, int aSecond, const std::string& aDigest);
    void Finish(int aFrames);

private:
    void Write(const SessionRecordLine& aLine);

    std::ofstream _out;
    std::string _path;
    int _frame = 0;
    float _frameTime = -1;
    int _screenWidth = 0;
    int _screenHeight = 0;
    float _screenDpi = 0;
    bool _finished = false;
};
