/*
 * Feeds a recorded session back into the game and finds where the two part. Open refuses a record
 * that does not fit this game; BeforeFrame then applies the lines due by each frame, and State
 * compares digests as seconds end. Both walk the same list with cursors of their own that only
 * move forward, so frames and seconds must come in rising order.
 */
#include "core/SessionReplayer.h"

#include "platform/BuildInfo.h"
#include "platform/InputEvents.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Screen.h"
#include "platform/WallClock.h"

SessionReplayer::SessionReplayer(SessionRecord aRecord) : _record(std::move(aRecord)) {}

std::unique_ptr<SessionReplayer> SessionReplayer::Open(const std::string& aPath, const std::string& aContentDir,
                                                       std::string& aError)
{
    SessionRecord record;
    aError = SessionRecord::Load(aPath, record);
    if (aError.empty() && record.version != BuildInfo::Version())
        aError = aPath + ": recorded by version " + record.version + " of the game, and this is " +
                 BuildInfo::Version() + "; only the same version plays it the same way";
    // Each check runs only while aError is empty, so the first reason is kept and the content is
    // not hashed for a record already refused.
    if (aError.empty() && record.contentDigest != ContentDigest(aContentDir))
        aError = aPath + ": recorded with other content than " + aContentDir +
                 "; only the same content plays it the same way";
    if (!aError.empty()) return nullptr;
    return std::make_unique<SessionReplayer>(std::move(record));
}

std::unique_ptr<IPrefsStore> SessionReplayer::StartingSave() const
{
    auto store = std::make_unique<MemoryPrefsStore>();
    for (const PrefEntry& e : _record.save) store->Set(e);
    return store;
}

std::string SessionReplayer::PartingLine() const
{
    if (!_parting) return {};
    std::string line = "the replay parts from the record at second " + std::to_string(_parting->second) +
                       " (frame " + std::to_string(_parting->frame) + "): ";
    line += _parting->recorded.empty() ? "the record has no digest for it" : "recorded " + _parting->recorded;
    return line + ", replayed " + _parting->replayed;
}

int SessionReplayer::RecordedFrames() const
{
    if (_record.frames) return *_record.frames;
    // Without an end line the last entry's frame stands in, so quiet frames after it are not
    // counted.
    return _record.lines.empty() ? 0 : _record.lines.back().frame;
}

float SessionReplayer::BeforeFrame(int aFrame, ManualWallClock& aClock, bool aApplyScreen)
{
    const auto& lines = _record.lines;
    // With lines at frames 3, 3 and 7, the call for frame 3 applies both, frames 4 to 6 apply none
    // and return the frame time still in force, and frame 7 applies the third.
    for (; _next < lines.size() && lines[_next].frame <= aFrame; ++_next) {
        const SessionRecordLine& line = lines[_next];
        switch (line.kind) {
        case SessionRecordLine::Kind::FrameTime: _frameTime = line.frameTime; break;
        case SessionRecordLine::Kind::WallClock: aClock.SetTicks(line.ticks); break;
        case SessionRecordLine::Kind::Screen:
            if (aApplyScreen) Screen::SetSize(line.width, line.height, line.dpi);
            break;
        case SessionRecordLine::Kind::Input: InputQueue::Push(line.input); break;
        // Stepped over here, since State() reaches these lines through _nextState.
        case SessionRecordLine::Kind::State: break;
        }
    }
    return _frameTime;
}

void SessionReplayer::State(int aFrame, int aSecond, const std::string& aDigest)
{
    if (_parting) return;
    const auto& lines = _record.lines;
    while (_nextState < lines.size() &&
           (lines[_nextState].kind != SessionRecordLine::Kind::State || lines[_nextState].second < aSecond))
        ++_nextState;
    // Past the record's last second (a replay run longer than the session) there is nothing to compare.
    if (_nextState >= lines.size()) return;
    const SessionRecordLine& recorded = lines[_nextState];
    if (recorded.second == aSecond && recorded.digest == aDigest) {
        ++_matched;
        ++_nextState;
        return;
    }
    // With recorded seconds 1, 2 and 4, a call for second 3 stops at 4, so the recorded digest is
    // left empty. Once _parting is set, later calls return at once and the first difference stays.
    _parting = Parting{aSecond, aFrame, recorded.second == aSecond ? recorded.digest : std::string(), aDigest};
}
