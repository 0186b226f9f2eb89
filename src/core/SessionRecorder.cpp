/*
 * Turns a running session into a text record that a replay can follow. Create opens the file and
 * Start writes the header. Each frame then goes through BeforeFrame, which writes what changed,
 * and Capture, which files the input under the frame number BeforeFrame stored, so that order
 * matters. State and Finish add digests and the closing line, and like Start they flush; other
 * lines may wait in the stream's buffer until then.
 */
#include "core/SessionRecorder.h"

#include "platform/BuildInfo.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/WallClock.h"

namespace {
// A wall clock further behind the system's than this has missed a pause; less is frame-time rounding.
constexpr std::int64_t CATCH_UP_TICKS = 2 * WallClock::TICKS_PER_SECOND;
} // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::Create(const std::string& aPath, std::string& aError)
{
    auto r = std::unique_ptr<SessionRecorder>(new SessionRecorder());
    r->_path = aPath;
    // Truncating drops an earlier record at the same path, and binary mode keeps line ends the
    // same on every platform.
    r->_out.open(aPath, std::ios::binary | std::ios::trunc);
    if (!r->_out) {
        aError = "the session record " + aPath + " cannot be written";
        return nullptr;
    }
    return r;
}

std::string SessionRecorder::Start(std::uint32_t aSeed, int aPauseEvery, bool aDebugConsole,
                                   const std::string& aContentDir)
{
    SessionRecord header;
    header.version = BuildInfo::Version();
    header.seed = aSeed;
    header.wallClockTicks = WallClock::NowTicks();
    header.contentDigest = ContentDigest(aContentDir);
    // Nothing has been written at this point, so on failure the file stays empty.
    if (header.contentDigest.empty()) return "the content in " + aContentDir + " cannot be read for the session record";
    header.screenWidth = Screen::width();
    header.screenHeight = Screen::height();
    header.screenDpi = Screen::dpi();
    header.pauseEvery = aPauseEvery;
    header.debugConsole = aDebugConsole;
    header.save = Prefs::Store().Entries();
    Start(header);
    Log::Info("Recording the session to " + _path + " (seed " + std::to_string(aSeed) + ")");
    return {};
}

void SessionRecorder::Start(const SessionRecord& aHeader)
{
    _screenWidth = aHeader.screenWidth;
    _screenHeight = aHeader.screenHeight;
    _screenDpi = aHeader.screenDpi;
    _out << aHeader.HeaderText();
    _out.flush();
}

void SessionRecorder::Write(const SessionRecordLine& aLine) { _out << SessionRecord::LineText(aLine); }

void SessionRecorder::BeforeFrame(int aFrame, float aFrameTime, ManualWallClock& aClock, bool aFollowSystemClock)
{
    _frame = aFrame;
    SessionRecordLine line;
    line.frame = aFrame;
    // _frameTime starts at -1, so the first real frame time differs and is written; after that a
    // steady rate adds no lines.
    if (aFrameTime != _frameTime) {
        _frameTime = aFrameTime;
        line.kind = SessionRecordLine::Kind::FrameTime;
        line.frameTime = aFrameTime;
        Write(line);
    }
    if (aFollowSystemClock) {
        const std::int64_t system = SystemWallClock().NowTicks();
        // Only a forward gap counts: with the system 5 seconds ahead the clock jumps, while at
        // exactly 2 seconds, or with the system behind, it stays.
        if (system - aClock.NowTicks() > CATCH_UP_TICKS) {
            aClock.SetTicks(system);
            line.kind = SessionRecordLine::Kind::WallClock;
            line.ticks = system;
            Write(line);
        }
    }
    if (Screen::width() != _screenWidth || Screen::height() != _screenHeight || Screen::dpi() != _screenDpi) {
        _screenWidth = Screen::width();
        _screenHeight = Screen::height();
        _screenDpi = Screen::dpi();
        line.kind = SessionRecordLine::Kind::Screen;
        line.width = _screenWidth;
        line.height = _screenHeight;
        line.dpi = _screenDpi;
        Write(line);
    }
}

void SessionRecorder::Capture(std::vector<InputEvent>& aEvents)
{
    SessionRecordLine line;
    line.frame = _frame;
    for (InputEvent& e : aEvents) {
        // The stamp goes into the caller's event, so the event handed on and the recorded one
        // carry the same time.
        e.time = Time::unscaledTime();
        line.input = e;
        Write(line);
    }
}

void SessionRecorder::State(int aFrame, int aSecond, const std::string& aDigest)
{
    SessionRecordLine line;
    line.kind = SessionRecordLine::Kind::State;
    line.frame = aFrame;
    line.second = aSecond;
    line.digest = aDigest;
    Write(line);
    _out.flush();
}

void SessionRecorder::Finish(int aFrames)
{
    // A second call would add another end line, so the first count stands.
    if (_finished) return;
    _finished = true;
    _out << SessionRecord::EndText(aFrames);
    _out.flush();
}
