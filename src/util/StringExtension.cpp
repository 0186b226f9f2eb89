/*
 * Text helpers for blank tests, colours, labels, numbers and paths, plus a look-up that follows a
 * dotted path through declared fields. Bad input does not throw in the parsers: HexToColor reports
 * it as no value, ToFloat as 0. The path functions work on the text alone and never touch the file
 * system. FindProperty collects the fields of one object per path segment and moves to the next
 * object through data-asset references.
 */
#include "util/StringExtension.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Log.h"

namespace {

int StringHexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The cast matters: std::isspace is undefined for negative values other than EOF, which a plain
// char can hold for non-ASCII bytes.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

bool StringExtension::IsNullOrEmpty(const char* aStr, bool aTrimSpaces)
{
    // The null test must come first, because a string_view cannot be built from a null pointer.
    return aStr == nullptr || IsNullOrEmpty(std::string_view(aStr), aTrimSpaces);
}

bool StringExtension::IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces)
{
    if (!aTrimSpaces) return aStr.empty();
    for (char c : aStr)
        if (!IsBlank(c)) return false;
    return true;
}

std::optional<Color> StringExtension::HexToColor(std::string_view aHex)
{
    if (!aHex.empty() && aHex.front() == '#') aHex.remove_prefix(1);
    if (aHex.size() < 3) return std::nullopt;
    const bool longForm = aHex.size() >= 6;
    // Alpha is read only at exactly 4 or 8 digits. Other lengths take three channels and leave the
    // rest unread, so 5 characters count as the short form and 7 as the long one; alpha then stays
    // 1.
    const std::size_t channels = (longForm ? aHex.size() == 8 : aHex.size() == 4) ? 4 : 3;
    float out[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t c = 0; c < channels; ++c) {
        int byte = 0;
        if (longForm) {
            const int high = StringHexValue(aHex[2 * c]);
            const int low = StringHexValue(aHex[2 * c + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            byte = high * 16 + low;
        } else {
            const int digit = StringHexValue(aHex[c]);
            if (digit < 0) return std::nullopt;
            // Times 17 doubles the digit: f is 15 · 17 = 255, the same as ff.
            byte = digit * 17;
        }
        out[c] = static_cast<float>(byte) / 255.0f;
    }
    return Color(out[0], out[1], out[2], out[3]);
}

// Makes a label from an identifier by putting a space before each capital and before each run of
// digits, and turning underscores into spaces: "maxHP2_left" becomes "Max H P 2 left".
std::string StringExtension::Nicify(std::string_view aStr)
{
    std::string out;
    if (aStr.empty()) return out;
    out.reserve(aStr.size() * 2);
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(aStr[0])));
    for (std::size_t i = 1; i < aStr.size(); ++i) {
        const char ch = aStr[i];
        const char prev = aStr[i - 1];
        // After an underscore or a space the gap is already there, so no second one is added.
        const bool prevBreaks = prev == '_' || prev == ' ';
        if (ch == '_') {
            out += ' ';
            continue;
        }
        if (std::isupper(static_cast<unsigned char>(ch)) && !prevBreaks) out += ' ';
        else if (std::isdigit(static_cast<unsigned char>(ch)) && !prevBreaks &&
                 !std::isdigit(static_cast<unsigned char>(prev)))
            out += ' ';
        out += ch;
    }
    return out;
}

// The default is for empty text only; text that does not parse gives 0. Digits and a single point
// are all that is accepted, so "1.5" gives 1.5, while "-1.5" and "1e3" give 0.
float StringExtension::ToFloat(std::string_view aStr, float aDefaultValue)
{
    if (aStr.empty()) return aDefaultValue;
    int points = 0;
    int digits = 0;
    for (char c : aStr) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return 0.0f;
    }
    // Rejects "1.2.3", and also "." alone, which has no digit.
    if (points > 1 || digits == 0) return 0.0f;
    float value = 0.0f;
    const auto res = std::from_chars(aStr.data(), aStr.data() + aStr.size(), value);
    // Also catches a number outside float's range, which from_chars reports as an error.
    if (res.ec != std::errc() || res.ptr != aStr.data() + aStr.size()) return 0.0f;
    return value;
}

std::string StringExtension::Parent(std::string_view aDir)
{
    if (aDir.size() <= 1) return std::string(aDir);
    // One separator kind is used for the whole path: a backslash counts only when there is no
    // slash at all.
    const char sep = aDir.find('/') != std::string_view::npos ? '/' : '\\';
    const std::size_t last = aDir.rfind(sep);
    if (last == std::string_view::npos) return std::string(aDir);
    // With a trailing separator the last named part goes and the separator before it stays: "a/b/"
    // gives "a/", while "a/b" gives "a". Without an earlier separator the path comes back whole.
    if (last + 1 == aDir.size()) {
        const std::size_t before = last == 0 ? std::string_view::npos : aDir.rfind(sep, last - 1);
        if (before == std::string_view::npos) return std::string(aDir);
        return std::string(aDir.substr(0, before + 1));
    }
    return std::string(aDir.substr(0, last));
}

std::string StringExtension::FileOrDirectoryName(std::string_view aPath)
{
    if (aPath.size() < 2) return std::string(aPath);
    auto lastSeparator = [](std::string_view aText) {
        const std::size_t slash = aText.rfind('/');
        return slash != std::string_view::npos ? slash : aText.rfind('\\');
    };
    std::size_t s = lastSeparator(aPath);
    const std::size_t dot = aPath.rfind('.');
    // Only a dot after the last separator starts an extension, so the dot in "a/b.c/" stays and
    // the result is "b.c". The cut lies behind s, which therefore remains valid.
    if (dot != std::string_view::npos && (s == std::string_view::npos || dot > s)) aPath = aPath.substr(0, dot);
    if (s != std::string_view::npos && s + 1 == aPath.size()) {
        aPath = aPath.substr(0, s);
        s = lastSeparator(aPath);
    }
    return std::string(s == std::string_view::npos ? aPath : aPath.substr(s + 1));
}

// Returns the address of the field itself, not a copy, so it is good only while the object holding
// it lives. The void pointer is typed by the check against aType on the last segment.
const void* StringExtension::FindProperty(std::string_view aPath, void (*aDeclare)(void*, Fields&), void* aObj,
                                          const std::type_info& aType, bool aLogErrors)
{
    auto fail = [&](const std::string& aMessage) -> const void* {
        if (aLogErrors) Log::Error("EvalAsProperty error (" + aMessage + ")\n");
        return nullptr;
    };
    std::size_t start = 0;
    while (true) {
        // Without a further dot, find gives npos and min turns it into the path's length, which
        // marks the last segment.
        const std::size_t dot = std::min(aPath.find('.', start), aPath.size());
        const std::string_view name = aPath.substr(start, dot - start);
        const bool last = dot == aPath.size();

        // A fresh collector for each segment keeps fields of the previous object out of the
        // search; found points into it and must not outlive this pass.
        FieldCollector collector;
        Fields fields(collector);
        aDeclare(aObj, fields);
        const FieldInfo* found = nullptr;
        for (const FieldInfo& f : collector.fields)
            if (name == f.name) {
                found = &f;
                break;
            }
        if (!found) return fail("no field `" + std::string(name) + "` in `" + std::string(aPath) + "`");

        if (last) {
            // A field of another type gives null without logging, even when aLogErrors is set.
            if (!found->codec->valueType || *found->codec->valueType != aType) return nullptr;
            return found->ptr;
        }
        // Only data-asset references lead on: they name the asset the rest of the path reads from.
        nlohmann::json written;
        // The codec's written form is used to recognise a reference: only a string that
        // AssetRegistry can find leads on.
        found->codec->write(found->ptr, written);
        DataAsset* next = written.is_string() ? AssetRegistry::Find(written.get<std::string>()) : nullptr;
        // A text field that happens to hold an asset's name is not a reference: the field must point at it.
        void* held = nullptr;
        if (next) std::memcpy(&held, found->ptr, sizeof held);
        if (!next || held != static_cast<void*>(next))
            return fail("`" + std::string(name) + "` in `" + std::string(aPath) + "` is not a set data-asset field");
        // From here on the object is a data asset, so its fields are declared through DeclareAsset
        // instead of the caller's function.
        aObj = next;
        aDeclare = &DeclareAsset;
        start = dot + 1;
    }
}
