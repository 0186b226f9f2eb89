// Session records: the text reads back exactly as written, a broken one is refused with its line and fault,
// the content digest sees every byte, and the recorder and the replayer meet in the input queue and the clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/SessionRecord.h"
#include "core/SessionRecorder.h"
#include "core/SessionReplayer.h"
#include "platform/Context.h"
#include "platform/InputEvents.h"
#include "platform/Screen.h"
#include "platform/WallClock.h"

namespace {
namespace fs = std::filesystem;

// Header with values that strain the text format. The seed is the largest unsigned 32-bit number,
// and the ticks exceed 2^53, so passing them through a double would lose digits.
SessionRecord SampleHeader()
{
    SessionRecord r;
    r.version = "0.1.0";
    r.seed = 4294967295u;
    r.wallClockTicks = 639'338'496'840'699'176;
    // The same length as the digest that ContentDigest returns; a shorter one is refused when
    // parsing.
    r.contentDigest = std::string(64, 'a');
    r.screenWidth = 540;
    r.screenHeight = 960;
    r.screenDpi = 96.5f;
    r.pauseEvery = 7;
    r.debugConsole = true;
    // One entry per trouble spot: an integer, a float with no exact binary form, an empty string,
    // and text with a line break, a tab and a comment sign. Each must still fit on one line of the
    // record, so the writer has to escape such characters, and the percent sign as well.
    r.save = {{"stage", 2},
              {"a key with spaces % and \xc3\xa9", 0.1f},
              {"empty", std::string()},
              {"multi", std::string("line one\nline two\t# not a comment")}};
    return r;
}

// Makes an input entry and leaves its kind at the default. The optional position and finger let
// events without coordinates use the same helper.
SessionRecordLine Input(int aFrame, InputEventType aType, Vector2 aAt = {}, int aFinger = 0)
{
    SessionRecordLine l;
    l.frame = aFrame;
    l.input.type = aType;
    l.input.position = aAt;
    l.input.pointerId = aFinger;
    return l;
}

// Joins the pieces in file order: header, entries, then the end line if a frame count is set.
// Leaving out the count gives the text of a session that was cut short.
std::string RecordText(const SessionRecord& aRecord)
{
    std::string s = aRecord.HeaderText();
    for (const SessionRecordLine& l : aRecord.lines) s += SessionRecord::LineText(l);
    if (aRecord.frames) s += SessionRecord::EndText(*aRecord.frames);
    return s;
}

const char* HEADER = "forgebound-record 1\nversion 0.1.0\nseed 1\nwall-clock 5\ncontent "
                     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\nscreen 1080 1920 160\n";
} // namespace

TEST(SessionRecord, EveryEntryReadsBackAsItWasWritten)
{
    SessionRecord r = SampleHeader();
    // Values such as 0.1 and 1919.999 come back equal only if enough digits are written to
    // identify the float.
    r.lines.push_back(Input(1, InputEventType::PointerDown, {0.1f, 1919.999f}));
    // Shares frame 1 with the entry before it: frames may repeat, they just may not go backwards.
    // It also covers a negative coordinate, a very small one and a finger other than 0.
    r.lines.push_back(Input(1, InputEventType::PointerMove, {-3.25f, 1e-7f}, 2));
    r.lines.push_back(Input(2, InputEventType::PointerUp, {540, 960}));
    SessionRecordLine scroll = Input(3, InputEventType::Scroll, {10, 20});
    scroll.input.delta = {0, -120.5f};
    r.lines.push_back(scroll);
    SessionRecordLine key = Input(3, InputEventType::KeyDown);
    key.input.key = InputKey::F1;
    r.lines.push_back(key);
    for (InputEventType t : {InputEventType::FocusLost, InputEventType::FocusGained, InputEventType::Minimized,
                             InputEventType::Restored, InputEventType::QuitRequested})
        r.lines.push_back(Input(4, t));
    // One object is reused for the remaining kinds. Its kind says which fields count, so values
    // left from the previous entry do no harm.
    SessionRecordLine other;
    other.frame = 5;
    other.kind = SessionRecordLine::Kind::FrameTime;
    other.frameTime = 1.0f / 60.0f;
    r.lines.push_back(other);
    other.kind = SessionRecordLine::Kind::WallClock;
    other.ticks = 639'338'496'900'000'000;
    r.lines.push_back(other);
    other.kind = SessionRecordLine::Kind::Screen;
    other.width = 720;
    other.height = 1280;
    other.dpi = 144;
    r.lines.push_back(other);
    other.kind = SessionRecordLine::Kind::State;
    other.second = 1;
    other.digest = "0123456789abcdef";
    r.lines.push_back(other);
    r.frames = 6;

    SessionRecord back;
    ASSERT_EQ(SessionRecord::Parse(RecordText(r), back), "");
    // Comparing the texts covers whatever is written in one go. The field checks that follow are
    // still needed, because a field the writer skipped would be missing from both texts.
    EXPECT_EQ(RecordText(back), RecordText(r));
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.wallClockTicks, r.wallClockTicks);
    EXPECT_EQ(back.screenDpi, 96.5f);
    EXPECT_TRUE(back.debugConsole);
    ASSERT_EQ(back.save.size(), 4u);
    EXPECT_EQ(back.save[1].key, "a key with spaces % and \xc3\xa9");
    EXPECT_EQ(std::get<float>(back.save[1].value), 0.1f);  // bit for bit
    EXPECT_EQ(std::get<std::string>(back.save[2].value), "");
    EXPECT_EQ(std::get<std::string>(back.save[3].value), "line one\nline two\t# not a comment");
    ASSERT_EQ(back.lines.size(), r.lines.size());
    EXPECT_EQ(back.lines[0].input.position.y, 1919.999f);
    EXPECT_EQ(back.lines[1].input.position.y, 1e-7f);
    EXPECT_EQ(back.lines[1].input.pointerId, 2);
    EXPECT_EQ(back.lines[3].input.delta.y, -120.5f);
    EXPECT_EQ(back.lines[4].input.key, InputKey::F1);
    // Index 10 comes after three pointer entries, the scroll, the key and the five events without
    // values.
    EXPECT_EQ(back.lines[10].frameTime, 1.0f / 60.0f);
    EXPECT_EQ(back.frames, 6);

    // A session that did not end in order (no "end" line) still reads, up to its last line.
    r.frames.reset();
    // The same object is parsed into again. It held 6 frames from before, so Parse has to clear
    // old contents for the next check to pass.
    ASSERT_EQ(SessionRecord::Parse(RecordText(r), back), "");
    EXPECT_FALSE(back.frames.has_value());
    // With no end line the length comes from the last entry, on frame 5, rather than the 6 of the
    // full record.
    EXPECT_EQ(SessionReplayer(back).RecordedFrames(), 5);
}

TEST(SessionRecord, ABrokenRecordIsRefusedWithTheLineAndWhatIsWrong)
{
    const std::string h = HEADER;
    struct Case {
        std::string text;
        std::string error;  // the whole message
    };
    const Case cases[] = {
        {"", "empty: not a Forgebound session record"},
        {"PK\x03\x04 zip", "line 1: not a Forgebound session record (it starts with \"forgebound-record 1\")"},
        {"forgebound-record 2\n", "line 1: a record of format 2; this game reads format 1"},
        {"forgebound-record 1\nversion 1\n", "the record ends inside its header"},
        {"forgebound-record 1\nversion 1\nsave 0\n", "line 3: the header lacks one of version, seed, wall-clock, content and screen"},
        {"forgebound-record 1\nseed -1\n", "line 2: a wrong value for \"seed\""},
        {"forgebound-record 1\nseed 99999999999\n", "line 2: a wrong value for \"seed\""},
        {"forgebound-record 1\ncontent abc\n", "line 2: a wrong value for \"content\""},
        {"forgebound-record 1\nscreen 0 1920 160\n", "line 2: a wrong value for \"screen\""},
        {"forgebound-record 1\nwall-clock 99999999999999999999\n", "line 2: a wrong value for \"wall-clock\""},
        {"forgebound-record 1\nrm -rf /\n", "line 2: unexpected \"rm -rf /\" in the record's header"},
        {h + "save 2\npref int =a 1\n", "the record ends inside its header"},
        {h + "save 1\npref int =a x\n", "line 8: expected \"pref int|float|string =<key> <value>\""},
        {h + "save 1\npref float =a nan\n", "line 8: expected \"pref int|float|string =<key> <value>\""},
        {h + "save 1\npref string =a =%4\n", "line 8: expected \"pref int|float|string =<key> <value>\""},
        {h + "save 1\npref string a =b\n", "line 8: expected \"pref int|float|string =<key> <value>\""},
        {h + "save 1\npref blob =a 1\n", "line 8: expected \"pref int|float|string =<key> <value>\""},
        {h + "save 0\n0 down 1 2\n", "line 8: expected \"<frame> <entry> ...\" with a frame of 1 or more"},
        {h + "save 0\n5 down 1 2\n4 up 1 2\n", "line 9: frame 4 comes after frame 5"},
        {h + "save 0\n5 press 1 2\n", "line 8: unknown entry \"press\""},
        {h + "save 0\n5 down 1\n", "line 8: expected \"<frame> down <x> <y> [<finger 0 to 31>]\""},
        {h + "save 0\n5 down 1 inf\n", "line 8: expected \"<frame> down <x> <y> [<finger 0 to 31>]\""},
        {h + "save 0\n5 move 1 1e30\n", "line 8: expected \"<frame> move <x> <y> [<finger 0 to 31>]\""},
        {h + "save 0\n5 up 1 2 99\n", "line 8: expected \"<frame> up <x> <y> [<finger 0 to 31>]\""},
        {h + "save 0\n5 key space\n", "line 8: expected \"<frame> key escape|back|f1|other|none\""},
        {h + "save 0\n5 quit now\n", "line 8: expected \"<frame> quit\" with nothing after it"},
        {h + "save 0\n5 frame-time 2\n", "line 8: expected \"<frame> frame-time <seconds from 0 to 1>\""},
        {h + "save 0\n5 clock -1\n", "line 8: expected \"<frame> clock <ticks>\""},
        {h + "save 0\n5 screen 1 1\n", "line 8: expected \"<frame> screen <width> <height> <dpi>\""},
        {h + "save 0\n5 state 1 XYZ\n", "line 8: expected \"<frame> state <second> <16 hex digits>\""},
        {h + "save 0\n5 state 2 0123456789abcdef\n6 state 2 0123456789abcdef\n", "line 9: second 2 comes after second 2"},
        {h + "save 0\n5 down 1 2\nend 4\n", "line 9: expected \"end <frames>\", at least the last frame named"},
        {h + "save 0\nend 4\n5 down 1 2\n", "line 9: nothing may follow the \"end\" line"},
    };
    for (const Case& c : cases) {
        SessionRecord r;
        // The whole message is compared, since it is what a person sees when a record is refused.
        // The input is printed on failure to show which case broke.
        EXPECT_EQ(SessionRecord::Parse(c.text, r), c.error) << c.text;
    }
}

TEST(SessionRecord, LoadNamesTheFileAndRefusesWhatIsNoText)
{
    const fs::path dir = fs::temp_directory_path() / ("fb-record-load-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    SessionRecord r;
    // Load puts the path in front of its errors, which Parse cannot do because it gets only text.
    EXPECT_EQ(SessionRecord::Load((dir / "none.rec").string(), r), (dir / "none.rec").string() + ": no such file");
    EXPECT_EQ(SessionRecord::Load(dir.string(), r), dir.string() + ": not a file");
    // The explicit length of 22 keeps the two zero bytes after the 20 characters of the first
    // line; without it the string would end at the first zero. The valid opening line shows that
    // such bytes are refused even when the start looks right.
    std::ofstream(dir / "bin.rec", std::ios::binary) << std::string("forgebound-record 1\n\0\0", 22);
    EXPECT_EQ(SessionRecord::Load((dir / "bin.rec").string(), r),
              (dir / "bin.rec").string() + ": not a text file, so not a session record");
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // opens it. An end of 3 without entries is valid: nothing happened in those frames.
    std::ofstream(dir / "ok.rec") << HEADER << "save 0\nend 3\n";
    EXPECT_EQ(SessionRecord::Load((dir / "ok.rec").string(), r), "");
    EXPECT_EQ(r.frames, 3);
    fs::remove_all(dir);
}

TEST(SessionRecord, TheContentDigestSeesEveryByteAndEveryName)
{
    const fs::path dir = fs::temp_directory_path() / ("fb-content-digest-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "a.json") << "{\"x\": 1}";
    std::ofstream(dir / "b.txt") << "b";
    const std::string first = ContentDigest(dir.string());
    ASSERT_EQ(first.size(), 64u);
    // Two runs over unchanged files must agree, or a record could not be matched to its content.
    EXPECT_EQ(ContentDigest(dir.string()), first);
    // Changes one digit and keeps the file's size, so a digest built from names and sizes would
    // miss it.
    std::ofstream(dir / "data" / "a.json") << "{\"x\": 2}";
    const std::string changed = ContentDigest(dir.string());
    EXPECT_NE(changed, first);
    // The bytes stay the same and only the name differs, so names have to be part of the digest.
    fs::rename(dir / "b.txt", dir / "c.txt");
    EXPECT_NE(ContentDigest(dir.string()), changed);
    // A folder that is not there gives an empty result, which cannot be mistaken for a digest of
    // 64 characters.
    EXPECT_EQ(ContentDigest((dir / "missing").string()), "");
    fs::remove_all(dir);
}

TEST(SessionRecord, TheRecorderWritesWhatTheFrameGotAndTheReplayerGivesItBack)
{
    Context::Reset();
    const fs::path path = fs::temp_directory_path() / ("fb-recorder-" + std::to_string(::getpid()) + ".rec");
    std::string error;
    std::unique_ptr<SessionRecorder> recorder = SessionRecorder::Create(path.string(), error);
    ASSERT_TRUE(recorder) << error;
    SessionRecord header = SampleHeader();
    // The header takes the current screen, so that the resize below is a change against it and
    // gets a line of its own.
    header.screenWidth = Screen::width();
    header.screenHeight = Screen::height();
    header.screenDpi = Screen::dpi();
    recorder->Start(header);

    // A window's frame: its own time, a clock left far behind by a pause, a resize and two events drained.
    ManualWallClock clock(WallClock::UNIX_EPOCH_TICKS);
    Screen::SetSize(720, 1280, 144);
    // Has to follow the resize and come before Capture: frame time, clock and screen are noted
    // first, then the frame's input.
    recorder->BeforeFrame(1, 0.02f, clock, true);
    EXPECT_GT(clock.NowTicks(), WallClock::TicksOf(2020, 1, 1));  // caught up with the system clock
    std::vector<InputEvent> drained(2);
    drained[0].type = InputEventType::PointerDown;
    drained[0].position = {100, 200};
    drained[0].time = 1234.5f;  // the front end's own clock
    drained[1].type = InputEventType::FocusLost;
    // Takes the events by reference and rewrites their times, so the recorded session itself runs
    // on times that a replay can reproduce.
    recorder->Capture(drained);
    EXPECT_EQ(drained[0].time, 0.0f);  // the game's real time, which a replay can give back
    // Read before the clock moves on, because this is the value the record holds for frame 1.
    const std::int64_t caughtUp = clock.NowTicks();
    // Moves the clock by exactly the frame's time. The replay can work that out by itself, so
    // frame 2 needs no clock line.
    clock.AdvanceSeconds(0.02);
    recorder->BeforeFrame(2, 0.02f, clock, true);  // nothing new: no line
    recorder->State(2, 1, "00000000000000ff");
    recorder->Finish(2);
    recorder.reset();

    SessionRecord back;
    ASSERT_EQ(SessionRecord::Load(path.string(), back), "");
    // Frame time, clock, screen, two input events and one state make six. Frame 2 adds only the
    // state, as its frame time, clock and screen bring no news.
    ASSERT_EQ(back.lines.size(), 6u);
    EXPECT_EQ(back.frames, 2);

    // Puts the screen and the input queue back to their defaults, so what is found below must come
    // from the replayer.
    Context::Reset();
    SessionReplayer replayer(back);
    // Starts from the time in the header, which differs from the caught-up time, so the equality
    // below shows that the clock line was applied.
    ManualWallClock replayClock(back.wallClockTicks);
    EXPECT_EQ(replayer.BeforeFrame(1, replayClock, true), 0.02f);
    EXPECT_EQ(replayClock.NowTicks(), caughtUp);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::dpi(), 144.0f);
    std::vector<InputEvent> again;
    // The replayer puts recorded events into the queue that live input uses, so the game reads
    // them in the same way.
    InputQueue::Drain(again);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].type, InputEventType::PointerDown);
    EXPECT_EQ(again[0].position.x, 100.0f);
    EXPECT_EQ(again[1].type, InputEventType::FocusLost);
    // Frame 2 has no frame-time line, so the last recorded value stays in force.
    EXPECT_EQ(replayer.BeforeFrame(2, replayClock, true), 0.02f);
    EXPECT_TRUE(InputQueue::Empty());

    replayer.State(2, 1, "00000000000000ff");
    EXPECT_FALSE(replayer.parting().has_value());
    EXPECT_EQ(replayer.SecondsMatched(), 1);
    fs::remove(path);
    Context::Reset();
}

TEST(SessionRecord, TheReplayerKeepsTheFirstSecondThatParts)
{
    SessionRecord r;
    ASSERT_EQ(SessionRecord::Parse(std::string(HEADER) + "save 0\n60 state 1 0000000000000001\n120 state 2 "
                                                          "0000000000000002\n180 state 3 0000000000000003\n",
                                   r),
              "");
    SessionReplayer replayer(r);
    replayer.State(60, 1, "0000000000000001");
    // The digests of seconds 2 and 3 both differ from the record, but the later one follows from
    // the earlier, so the report must stay on second 2. SecondsMatched likewise stops at 1.
    replayer.State(120, 2, "00000000000000ee");
    replayer.State(180, 3, "00000000000000ff");
    ASSERT_TRUE(replayer.parting().has_value());
    EXPECT_EQ(replayer.parting()->second, 2);
    EXPECT_EQ(replayer.parting()->frame, 120);
    EXPECT_EQ(replayer.parting()->recorded, "0000000000000002");
    EXPECT_EQ(replayer.parting()->replayed, "00000000000000ee");
    EXPECT_EQ(replayer.SecondsMatched(), 1);

    // A second the record lacks (an edited record) parts too; one past the record's end does not.
    SessionRecord gap;
    ASSERT_EQ(SessionRecord::Parse(std::string(HEADER) + "save 0\n60 state 1 0000000000000001\n180 state 3 "
                                                          "0000000000000003\n",
                                   gap),
              "");
    SessionReplayer skipped(gap);
    skipped.State(60, 1, "0000000000000001");
    // The record jumps from second 1 to second 3, so there is nothing to compare second 2 with. It
    // counts as a parting with an empty recorded digest.
    skipped.State(120, 2, "0000000000000002");
    ASSERT_TRUE(skipped.parting().has_value());
    EXPECT_EQ(skipped.parting()->second, 2);
    EXPECT_EQ(skipped.parting()->recorded, "");
    SessionReplayer longer(r);
    // Fifteen zeros and one digit give the 16 characters of a state digest. Seconds 1 to 3 match,
    // and 4 and 5 lie past the end of the record, so they neither part nor raise the matched count
    // above 3.
    for (int s = 1; s <= 5; ++s) longer.State(60 * s, s, "000000000000000" + std::to_string(s));
    EXPECT_FALSE(longer.parting().has_value());
    EXPECT_EQ(longer.SecondsMatched(), 3);
}
