/*
 * Reads and writes a played session as text: a header with the starting conditions and saved
 * preferences, then numbered frame entries, then an end line. Parse walks the lines through these
 * parts in order and hands each frame entry to ParseEntry, while Load checks the file before
 * parsing it. HeaderText, LineText and EndText write the same grammar, so a change on one side
 * needs its match on the other. ContentDigest hashes a directory tree into the form that the
 * header's content field accepts.
 */
#include "core/SessionRecord.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// First word of the first line that isn't blank or a comment; HeaderText writes it and Parse
// insists on it.
constexpr const char* MAGIC = "forgebound-record";
// A record is a text of lines; anything this large is not one of ours.
constexpr std::uintmax_t MAX_FILE_BYTES = 512ull * 1024 * 1024;
// Limits the size of either sign, and applies to scroll deltas too, as they go through
// ParsePosition.
constexpr float MAX_COORDINATE = 1'000'000.0f;
constexpr int MAX_SCREEN_SIDE = 65'536;
// Ticks of 9999-12-31 23:59:59, the end of the calendar the wall clock is written in.
constexpr std::int64_t MAX_TICKS = 3'155'378'975'990'000'000;

struct KeyName {
    InputKey key;
    const char* name;
};
// Used for both reading and writing, so renaming a key here makes records with the old name
// unreadable.
constexpr KeyName KEY_NAMES[] = {
    {InputKey::None, "none"}, {InputKey::Escape, "escape"}, {InputKey::Back, "back"},
    {InputKey::F1, "f1"},     {InputKey::Other, "other"},
};

struct EventName {
    InputEventType type;
    const char* name;
};
// Also serves both directions. ParseEntry tests its own words (frame-time, clock, screen, state)
// first, so an event given one of those names would never be reached.
constexpr EventName EVENT_NAMES[] = {
    {InputEventType::PointerDown, "down"},       {InputEventType::PointerMove, "move"},
    {InputEventType::PointerUp, "up"},           {InputEventType::Scroll, "scroll"},
    {InputEventType::FocusLost, "focus-lost"},   {InputEventType::FocusGained, "focus-gained"},
    {InputEventType::Minimized, "minimized"},    {InputEventType::Restored, "restored"},
    {InputEventType::KeyDown, "key"},            {InputEventType::QuitRequested, "quit"},
};

std::string FloatText(float aValue)
{
    // The shortest text that reads back as the same float: a replay must see the very same numbers.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, aValue);
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    return std::string(buf, res.ptr);
}

template <class T>
bool ParseRecordNumber(const std::string& aText, T& aOut)
{
    if (aText.empty()) return false;
    const char* b = aText.data();
    const char* e = b + aText.size();
    // from_chars skips no leading space and takes no plus sign, and a number too large for T is an
    // error.
    auto res = std::from_chars(b, e, aOut);
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as valid floats. Refusing them here lets callers rely
        // on plain range comparisons, which a NaN would slip through.
        if (res.ec == std::errc() && !std::isfinite(aOut)) return false;
    }
    // The whole text must be used up: "12x" stops at the x and is refused.
    return res.ec == std::errc() && res.ptr == e;
}

// Keys and string values are written after '=' with every byte outside printable ASCII, '%' and the comment
// sign '#' as %XX: one token on the line whatever they hold, the empty text included.
std::string Encode(const std::string& aText)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out = "=";
    // Unsigned, so that bytes from 0x80 up don't turn negative and index HEX out of range. "a b#"
    // becomes "=a%20b%23".
    for (unsigned char c : aText) {
        if (c > 0x20 && c < 0x7F && c != '%' && c != '#') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

// Reverses Encode, and takes lower-case hex digits as well. On false, aOut may hold the part
// decoded so far.
bool Decode(const std::string& aToken, std::string& aOut)
{
    if (aToken.empty() || aToken[0] != '=') return false;
    aOut.clear();
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Starts at 1 to step over the '=' sign.
    for (std::size_t i = 1; i < aToken.size(); ++i) {
        if (aToken[i] != '%') {
            aOut += aToken[i];
            continue;
        }
        // Both digits must be there: in "=%4" the sign is at 1 and the size is 3, so 1 + 2 reaches
        // the end and the token is refused.
        if (i + 2 >= aToken.size()) return false;
        const int hi = hex(aToken[i + 1]), lo = hex(aToken[i + 2]);
        if (hi < 0 || lo < 0) return false;
        // For "%2F" this gives 2 * 16 + 15 = 47, the slash.
        aOut += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own step then passes the percent sign.
        i += 2;
    }
    return true;
}

// Lower case only, the form in which ContentDigest writes its result.
bool IsHex(const std::string& aText, std::size_t aLength)
{
    return aText.size() == aLength &&
           std::all_of(aText.begin(), aText.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Any run of whitespace separates tokens, and a trailing carriage return counts as such, so files
// with Windows line ends parse as well.
std::vector<std::string> Split(const std::string& aLine)
{
    std::vector<std::string> out;
    std::istringstream in(aLine);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

bool ParsePosition(const std::string& aX, const std::string& aY, Vector2& aOut)
{
    float x = 0, y = 0;
    if (!ParseRecordNumber(aX, x) || !ParseRecordNumber(aY, y) || std::fabs(x) > MAX_COORDINATE || std::fabs(y) > MAX_COORDINATE)
        return false;
    // Written only after both numbers pass, so a failed call leaves aOut untouched.
    aOut = Vector2(x, y);
    return true;
}

// One line after the header, split; empty on success.
std::string ParseEntry(const std::vector<std::string>& t, SessionRecordLine& aLine)
{
    // Parse has made sure of at least two tokens and has already read t[0], the frame. Further
    // tokens are counted in each branch before they are touched.
    const std::string& what = t[1];
    if (what == "frame-time") {
        aLine.kind = SessionRecordLine::Kind::FrameTime;
        // The token count is tested first, and short-circuiting keeps t[2] from being read when it
        // isn't there.
        if (t.size() != 3 || !ParseRecordNumber(t[2], aLine.frameTime) || aLine.frameTime < 0 || aLine.frameTime > 1)
            return "expected \"<frame> frame-time <seconds from 0 to 1>\"";
        return {};
    }
    if (what == "clock") {
        aLine.kind = SessionRecordLine::Kind::WallClock;
        if (t.size() != 3 || !ParseRecordNumber(t[2], aLine.ticks) || aLine.ticks < 0 || aLine.ticks > MAX_TICKS)
            return "expected \"<frame> clock <ticks>\"";
        return {};
    }
    if (what == "screen") {
        aLine.kind = SessionRecordLine::Kind::Screen;
        if (t.size() != 5 || !ParseRecordNumber(t[2], aLine.width) || !ParseRecordNumber(t[3], aLine.height) ||
            !ParseRecordNumber(t[4], aLine.dpi) || aLine.width < 1 || aLine.height < 1 || aLine.width > MAX_SCREEN_SIDE ||
            aLine.height > MAX_SCREEN_SIDE || aLine.dpi <= 0)
            return "expected \"<frame> screen <width> <height> <dpi>\"";
        return {};
    }
    if (what == "state") {
        aLine.kind = SessionRecordLine::Kind::State;
        if (t.size() != 4 || !ParseRecordNumber(t[2], aLine.second) || aLine.second < 1 || !IsHex(t[3], 16))
            return "expected \"<frame> state <second> <16 hex digits>\"";
        aLine.digest = t[3];
        return {};
    }
    // Whatever is left must be an input event name.
    const auto event = std::find_if(std::begin(EVENT_NAMES), std::end(EVENT_NAMES),
                                    [&](const EventName& n) { return what == n.name; });
    if (event == std::end(EVENT_NAMES)) return "unknown entry \"" + what + "\"";
    aLine.kind = SessionRecordLine::Kind::Input;
    InputEvent& e = aLine.input;
    e.type = event->type;
    switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
        // The finger number is optional: "12 down 540 960" has four tokens and leaves pointerId at
        // its default, while a fifth token sets it.
        if ((t.size() != 4 && t.size() != 5) || !ParsePosition(t[2], t[3], e.position) ||
            (t.size() == 5 && (!ParseRecordNumber(t[4], e.pointerId) || e.pointerId < 0 || e.pointerId > 31)))
            return "expected \"<frame> " + what + " <x> <y> [<finger 0 to 31>]\"";
        return {};
    case InputEventType::Scroll:
        if (t.size() != 6 || !ParsePosition(t[2], t[3], e.position) || !ParsePosition(t[4], t[5], e.delta))
            return "expected \"<frame> scroll <x> <y> <dx> <dy>\"";
        return {};
    case InputEventType::KeyDown: {
        // A wrong token count is turned into "not found", so one error message covers both cases.
        const auto key = t.size() == 3 ? std::find_if(std::begin(KEY_NAMES), std::end(KEY_NAMES),
                                                      [&](const KeyName& k) { return t[2] == k.name; })
                                       : std::end(KEY_NAMES);
        if (key == std::end(KEY_NAMES)) return "expected \"<frame> key escape|back|f1|other|none\"";
        e.key = key->key;
        return {};
    }
    // Focus, window and quit events carry no data, so anything after the name is an error.
    default:
        if (t.size() != 2) return "expected \"<frame> " + what + "\" with nothing after it";
        return {};
    }
}

} // namespace

// Returns at the first error, with the line number in front. aOut is reset at the start and filled
// while reading, so after an error it holds a partial record that must not be used.
std::string SessionRecord::Parse(const std::string& aText, SessionRecord& aOut)
{
    aOut = SessionRecord{};
    std::istringstream in(aText);
    std::string raw;
    int number = 0;
    auto at = [&](const std::string& aWhat) { return "line " + std::to_string(number) + ": " + aWhat; };

    enum class Part { Magic, Header, Save, Events, Ended } part = Part::Magic;
    bool haveVersion = false, haveSeed = false, haveClock = false, haveContent = false, haveScreen = false;
    std::size_t saveCount = 0;
    int lastFrame = 0;
    int lastSecond = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        ++number;
        // Cuts at the first '#' wherever it stands, which is why Encode has to escape that sign
        // inside keys and values.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        const std::vector<std::string> t = Split(raw);
        if (t.empty()) continue;
        switch (part) {
        case Part::Magic: {
            int format = 0;
            if (t.size() != 2 || t[0] != MAGIC || !ParseRecordNumber(t[1], format))
                return at("not a Forgebound session record (it starts with \"" + std::string(MAGIC) + " 1\")");
            // Only the exact format number is read, neither older nor newer ones.
            if (format != FORMAT)
                return at("a record of format " + t[1] + "; this game reads format " + std::to_string(FORMAT));
            part = Part::Header;
            break;
        }
        // Header keys may come in any order, and a repeated key overwrites the earlier value. The
        // "save" line must be last because it closes the header. Only pause-every and
        // debug-console may be left out.
        case Part::Header: {
            const std::string& key = t[0];
            bool ok = true;
            if (key == "version" && t.size() == 2) {
                aOut.version = t[1];
                haveVersion = true;
            } else if (key == "seed" && t.size() == 2) {
                ok = ParseRecordNumber(t[1], aOut.seed);
                haveSeed = true;
            } else if (key == "wall-clock" && t.size() == 2) {
                ok = ParseRecordNumber(t[1], aOut.wallClockTicks) && aOut.wallClockTicks >= 0 && aOut.wallClockTicks <= MAX_TICKS;
                haveClock = true;
            } else if (key == "content" && t.size() == 2) {
                ok = IsHex(t[1], 64);
                aOut.contentDigest = t[1];
                haveContent = true;
            } else if (key == "screen" && t.size() == 4) {
                ok = ParseRecordNumber(t[1], aOut.screenWidth) && ParseRecordNumber(t[2], aOut.screenHeight) &&
                     ParseRecordNumber(t[3], aOut.screenDpi) && aOut.screenWidth >= 1 && aOut.screenHeight >= 1 &&
                     aOut.screenWidth <= MAX_SCREEN_SIDE && aOut.screenHeight <= MAX_SCREEN_SIDE && aOut.screenDpi > 0;
                haveScreen = true;
            } else if (key == "pause-every" && t.size() == 2) {
                ok = ParseRecordNumber(t[1], aOut.pauseEvery) && aOut.pauseEvery >= 0;
            } else if (key == "debug-console" && t.size() == 2) {
                ok = t[1] == "0" || t[1] == "1";
                aOut.debugConsole = t[1] == "1";
            } else if (key == "save" && t.size() == 2) {
                ok = ParseRecordNumber(t[1], saveCount) && saveCount <= 1'000'000;
                // With no preferences to read, the Save part is skipped; it is left only after a
                // pref line has been added.
                if (ok) part = saveCount > 0 ? Part::Save : Part::Events;
            } else {
                return at("unexpected \"" + raw.substr(raw.find_first_not_of(" \t")) + "\" in the record's header");
            }
            if (!ok) return at("a wrong value for \"" + key + "\"");
            // Tested once, at the moment the save line moves the parser out of the header.
            if (part != Part::Header && !(haveVersion && haveSeed && haveClock && haveContent && haveScreen))
                return at("the header lacks one of version, seed, wall-clock, content and screen");
            break;
        }
        case Part::Save: {
            PrefEntry entry;
            std::string key, value;
            bool ok = t.size() == 4 && t[0] == "pref" && Decode(t[2], key);
            if (ok && t[1] == "int") {
                // A local of the exact type makes the entry's value hold an int, so that
                // HeaderText later writes it back as one.
                int v = 0;
                ok = ParseRecordNumber(t[3], v);
                entry.value = v;
            } else if (ok && t[1] == "float") {
                float v = 0;
                ok = ParseRecordNumber(t[3], v);
                entry.value = v;
            } else if (ok && t[1] == "string") {
                ok = Decode(t[3], value);
                entry.value = value;
            } else {
                ok = false;
            }
            if (!ok) return at("expected \"pref int|float|string =<key> <value>\"");
            entry.key = key;
            aOut.save.push_back(std::move(entry));
            // The announced count ends the list. One pref line too many is read as a frame entry
            // and refused, as "pref" is no number.
            if (aOut.save.size() == saveCount) part = Part::Events;
            break;
        }
        case Part::Events: {
            if (t[0] == "end") {
                int frames = 0;
                // The total may equal the last frame named but not fall below it: after an entry
                // on frame 90, "end 90" passes and "end 89" fails.
                if (t.size() != 2 || !ParseRecordNumber(t[1], frames) || frames < lastFrame)
                    return at("expected \"end <frames>\", at least the last frame named");
                aOut.frames = frames;
                part = Part::Ended;
                break;
            }
            SessionRecordLine line;
            if (t.size() < 2 || !ParseRecordNumber(t[0], line.frame) || line.frame < 1)
                return at("expected \"<frame> <entry> ...\" with a frame of 1 or more");
            // Equal frames are allowed: several entries may share a frame and keep their file
            // order.
            if (line.frame < lastFrame) return at("frame " + t[0] + " comes after frame " + std::to_string(lastFrame));
            if (std::string err = ParseEntry(t, line); !err.empty()) return at(err);
            if (line.kind == SessionRecordLine::Kind::State) {
                // Unlike frames, seconds must strictly grow, so no second can have two digests.
                // Gaps are allowed.
                if (line.second <= lastSecond) return at("second " + t[2] + " comes after second " + std::to_string(lastSecond));
                lastSecond = line.second;
            }
            // Updated only once the entry is accepted, as the next line and the end line are
            // compared with it.
            lastFrame = line.frame;
            aOut.lines.push_back(std::move(line));
            break;
        }
        case Part::Ended: return at("nothing may follow the \"end\" line");
        }
    }
    // A file that stops among its events is accepted without an end line; frames then keeps its
    // default value.
    if (part == Part::Magic) return "empty: not a Forgebound session record";
    if (part == Part::Header || part == Part::Save) return "the record ends inside its header";
    return {};
}

std::string SessionRecord::Load(const std::string& aPath, SessionRecord& aOut)
{
    std::error_code ec;
    const auto status = std::filesystem::status(aPath, ec);
    // The kind of file is settled before opening, so a directory gets a message of its own.
    if (ec || !std::filesystem::exists(status)) return aPath + ": no such file";
    if (!std::filesystem::is_regular_file(status)) return aPath + ": not a file";
    // On failure file_size returns the largest value of its type, which also exceeds the limit; ec
    // is tested as well.
    if (std::filesystem::file_size(aPath, ec) > MAX_FILE_BYTES || ec) return aPath + ": too large to be a session record";
    // Binary mode keeps the bytes as they are on disk.
    std::ifstream in(aPath, std::ios::binary);
    if (!in) return aPath + ": cannot be read";
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // Text records hold no zero byte, because Encode writes one as %00. This turns binary files
    // away before parsing.
    if (text.find('\0') != std::string::npos) return aPath + ": not a text file, so not a session record";
    std::string err = Parse(text, aOut);
    // Parse knows only line numbers, so the path is put in front here.
    return err.empty() ? err : aPath + ": " + err;
}

std::string SessionRecord::HeaderText() const
{
    std::ostringstream s;
    // Parse skips the two '#' lines. The save count has to stay last in this block, since it ends
    // the header and tells how many pref lines follow.
    s << MAGIC << ' ' << FORMAT << '\n'
      << "# A Forgebound session: play it again with forgebound --replay FILE. Pointer positions are in\n"
         "# reference units (1080x1920), origin bottom left; \"state\" lines hold the digest of each second.\n"
      << "version " << version << '\n'
      << "seed " << seed << '\n'
      << "wall-clock " << wallClockTicks << '\n'
      << "content " << contentDigest << '\n'
      << "screen " << screenWidth << ' ' << screenHeight << ' ' << FloatText(screenDpi) << '\n'
      << "pause-every " << pauseEvery << '\n'
      << "debug-console " << (debugConsole ? 1 : 0) << '\n'
      << "save " << save.size() << '\n';
    for (const PrefEntry& e : save) {
        // Gives lines such as "pref int =level 3" or "pref string =name =A%20B". Parse accepts
        // only int, float and string as the type word, so PrefTypeName has to yield one of these.
        s << "pref " << PrefTypeName(e.Type()) << ' ' << Encode(e.key) << ' ';
        if (const int* i = std::get_if<int>(&e.value)) s << *i;
        else if (const float* f = std::get_if<float>(&e.value)) s << FloatText(*f);
        else s << Encode(std::get<std::string>(e.value));
        s << '\n';
    }
    return s.str();
}

// Writes one entry in the form that ParseEntry reads, with its line end. It checks no ranges, so a
// value outside the parser's limits is written but refused on reading.
std::string SessionRecord::LineText(const SessionRecordLine& aLine)
{
    std::string s = std::to_string(aLine.frame) + ' ';
    switch (aLine.kind) {
    case SessionRecordLine::Kind::FrameTime: return s + "frame-time " + FloatText(aLine.frameTime) + '\n';
    case SessionRecordLine::Kind::WallClock: return s + "clock " + std::to_string(aLine.ticks) + '\n';
    case SessionRecordLine::Kind::Screen:
        return s + "screen " + std::to_string(aLine.width) + ' ' + std::to_string(aLine.height) + ' ' +
               FloatText(aLine.dpi) + '\n';
    case SessionRecordLine::Kind::State: return s + "state " + std::to_string(aLine.second) + ' ' + aLine.digest + '\n';
    // Input entries leave the switch and are built below, since their form depends on the event
    // type.
    case SessionRecordLine::Kind::Input: break;
    }
    const InputEvent& e = aLine.input;
    for (const EventName& n : EVENT_NAMES)
        if (n.type == e.type) s += n.name;
    switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
        s += ' ' + FloatText(e.position.x) + ' ' + FloatText(e.position.y);
        // Finger 0 is left out to keep lines short: a press at 540, 960 on frame 12 gives "12 down
        // 540 960", and with finger 2 "12 down 540 960 2".
        if (e.pointerId != 0) s += ' ' + std::to_string(e.pointerId);
        break;
    case InputEventType::Scroll:
        s += ' ' + FloatText(e.position.x) + ' ' + FloatText(e.position.y) + ' ' + FloatText(e.delta.x) + ' ' +
             FloatText(e.delta.y);
        break;
    case InputEventType::KeyDown:
        for (const KeyName& k : KEY_NAMES)
            if (k.key == e.key) s += std::string(" ") + k.name;
        break;
    default: break;
    }
    return s + '\n';
}

// aFrames must not be below the last frame written, or Parse refuses the record.
std::string SessionRecord::EndText(int aFrames) { return "end " + std::to_string(aFrames) + '\n'; }

// Hashes each regular file under the directory with SHA-256 and returns 64 lower-case hex digits,
// or an empty text when the tree or a file can't be read. Links to directories are followed, so
// their contents count too.
std::string ContentDigest(const std::string& aDirectory)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(aDirectory, fs::directory_options::follow_directory_symlink, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), aDirectory, ec));
    if (ec) return {};
    // Directory order is unspecified. Sorting the relative paths gives the same digest for the
    // same tree wherever it is stored.
    std::sort(files.begin(), files.end());

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
    std::vector<char> buf(1 << 16);
    for (const fs::path& rel : files) {
        // The name and the length go in too, so moving bytes from one file to the next changes the digest.
        const std::string name = rel.generic_string();
        const auto size = fs::file_size(fs::path(aDirectory) / rel, ec);
        if (ec) return {};
        // The zero bytes mark where the name and the size end: a file "a" of 3 bytes feeds "a", 0,
        // "3", 0 and then its content. An empty file still counts through this head.
        const std::string head = name + '\0' + std::to_string(size) + '\0';
        EVP_DigestUpdate(ctx.get(), head.data(), head.size());
        std::ifstream in(fs::path(aDirectory) / rel, std::ios::binary);
        if (!in) return {};
        // The last, shorter block makes read fail but leaves gcount above 0, so it is still
        // hashed; the following read yields 0 and ends the loop.
        while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
            EVP_DigestUpdate(ctx.get(), buf.data(), static_cast<std::size_t>(in.gcount()));
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), md, &len) != 1) return {};
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    // Two digits a byte, high half first: 0x3A becomes "3a", and 32 bytes give the 64 digits that
    // the header check demands.
    for (unsigned int i = 0; i < len; ++i) {
        out += HEX[md[i] >> 4];
        out += HEX[md[i] & 0x0F];
    }
    return out;
}
