#pragma once
// Plays a session record back: each frame gets the recorded frame time, wall-clock jumps, screen and input,
// and every second's digest is held against the recorded one; the first second where they differ is kept.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/SessionRecord.h"

class IPrefsStore;
class ManualWallClock;

class SessionReplayer {
public:
    struct Parting {
        int second = 0;
        int frame = 0;
        std::string recorded;  // empty: the record has no digest for that second
        std::string replayed;
    };

    explicit SessionReplayer(SessionRecord aRecord);
    // Reads the record and checks that this game can play it (the same version and content); null, with
    // the reason in aError, when not.
    static std::unique_ptr<SessionReplayer> Open(const std::string& aPath, const std::string& aContentDir,
                                                 std::string& aError);

    const SessionRecord& record() const { return _record; }
    // The save the session began with, in memory: a replay leaves every save on disk alone.
    std::unique_ptr<IPrefsStore> StartingSave() const;
    // How many frames the recorded session ran (the last frame named when it did not end in order).
    int RecordedFrames() const;
    // Queues the frame's input and applies its clock and (when aApplyScreen) screen; returns its frame time.
    float BeforeFrame(int aFrame, ManualWallClock& aClock, bool aApplyScreen);
    void State(int aFrame, int aSecond, const std::string& aDigest);
    const std::optional<Parting>& parting() const { return _parting; }
    // The parting as a line for the player; empty while the replay agrees with the record.
    std::string PartingLine() const;
    // How many seconds agreed with the record so far.
    int SecondsMatched() const { return _matched; }

private:
    SessionRecord _record;
    std::size_t _next = 0;        // the next line to apply
    std::size_t _nextState = 0;   // the next recorded digest to compare
    float _frameTime = 1.0f / 60.0f;
    int _matched = 0;
    std::optional<Parting> _parting;
};
