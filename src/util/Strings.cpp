/*
 * Serves every text lookup from one state record kept in the Context. Lookups fill it from a JSON
 * table on first use, unless Load has already run. Each key holds a row of texts in the same order
 * as the language list, so one index picks the language for the whole table and a switch only
 * changes that index. Locale names are cut down to their language part before they choose a
 * language or a decimal separator.
 */
#include "util/Strings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ContentPaths.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace {

// Rows in texts are as long as languages, and current indexes both. After a failed load languages
// can be empty while current is 0, so check for that before indexing.
struct StringsState {
    bool loaded = false;
    std::string root;
    std::vector<std::string> languages;
    std::map<std::string, std::string> names;              // code → its own name
    std::vector<std::string> order;                        // keys as the file lists them
    // The transparent comparator lets find and contains take a string_view without building a
    // string.
    std::map<std::string, std::vector<std::string>, std::less<>> texts;  // key → one text per language
    std::size_t current = 0;
    std::vector<std::string> missing;
    OwnedEvent<Strings> languageChanged;
};

StringsState& State() { return Context::Get<StringsState>(); }

void EnsureLoaded()
{
    StringsState& s = State();
    if (s.loaded) return;
    s.loaded = true;  // one attempt: a missing table is reported once, not per label
    const std::string root = s.root.empty() ? ContentPaths::Default() : s.root;
    std::vector<std::string> errors;
    if (!Strings::Load(root + "/" + Strings::TABLE_PATH, &errors))
        for (const std::string& e : errors) Log::Error("Strings: " + e);
}

std::string_view LanguagePart(std::string_view aLocale)
{
    // With no separator, end is npos and substr keeps the whole name: "de_DE.UTF-8" gives "de",
    // "C" gives "C".
    const std::size_t end = aLocale.find_first_of("_.@-");
    return aLocale.substr(0, end);
}

} // namespace

bool Strings::Load(const std::string& aFile, std::vector<std::string>* aErrors)
{
    StringsState& s = State();
    // Kept by code, not by index, because the new file may list its languages in another order.
    const std::string language = s.languages.empty() ? std::string(DEFAULT_LANGUAGE) : s.languages[s.current];
    // The subscribers stay: labels that listen keep listening across a reload.
    s.languages.clear();
    s.names.clear();
    s.order.clear();
    s.texts.clear();
    s.missing.clear();
    s.current = 0;
    // Set even if reading fails below, so the next lookup does not replace the result of an
    // explicit Load.
    s.loaded = true;
    // Returns false so that it serves both to leave at once and to mark ok while the loop goes on.
    const auto fail = [&](const std::string& aWhy) {
        if (aErrors) aErrors->push_back(aFile + ": " + aWhy);
        return false;
    };
    std::ifstream in(aFile);
    if (!in) return fail("cannot be read");
    // The ordered variant keeps the file's order, which Languages and Keys then report.
    nlohmann::ordered_json j;
    try {
        in >> j;
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("is not JSON: ") + e.what());
    }
    if (!j.is_object() || !j.contains("languages") || !j["languages"].is_object() || !j.contains("strings") ||
        !j["strings"].is_object())
        return fail("needs a \"languages\" object (code: name) and a \"strings\" object (key: texts)");
    for (const auto& [code, name] : j["languages"].items()) {
        s.languages.push_back(code);
        s.names[code] = name.is_string() ? name.get<std::string>() : code;
    }
    if (std::find(s.languages.begin(), s.languages.end(), DEFAULT_LANGUAGE) == s.languages.end())
        return fail(std::string("/languages: the default language \"") + DEFAULT_LANGUAGE + "\" is missing");
    // From here a bad entry no longer stops the load: the usable rows are kept and every reason is
    // collected, so a false result can still leave a filled table.
    bool ok = true;
    for (const auto& [key, entry] : j["strings"].items()) {
        const std::string where = "/strings/" + key;
        if (!IsKey(key)) {
            ok = fail(where + ": a key is dotted lower-case words, such as \"board.hint\"");
            continue;
        }
        if (!entry.is_object()) {
            ok = fail(where + ": an object of texts by language");
            continue;
        }
        std::vector<std::string> texts;
        for (const std::string& code : s.languages) {
            if (!entry.contains(code) || !entry[code].is_string() || entry[code].get<std::string>().empty()) {
                ok = fail(where + ": no text in \"" + code + "\"");
                // The empty text holds the language's place; without it later texts would shift to
                // the wrong language. With "en" and "ru" listed and no "ru" text, the row is
                // {"Play", ""}.
                texts.emplace_back();
            } else {
                texts.push_back(entry[code].get<std::string>());
            }
        }
        for (const auto& [code, text] : entry.items())
            if (std::find(s.languages.begin(), s.languages.end(), code) == s.languages.end())
                ok = fail(where + "/" + code + ": not one of the languages");
        s.order.push_back(key);
        s.texts.emplace(key, std::move(texts));
    }
    // The index is 0 by now, so this raises the event only if the earlier language sits at another
    // position; if it is gone, the first language stays. Handlers run before Load returns, and
    // their lookups see the new table.
    SetLanguage(language);
    return ok;
}

void Strings::SetContentRoot(std::string aRoot)
{
    StringsState& s = State();
    // Only marks the table as stale: the old one stays until the next lookup that loads. The
    // comparison has to come before the move.
    if (s.root != aRoot) s.loaded = false;
    s.root = std::move(aRoot);
}

// Needs at least one dot and no empty word: "board.hint" passes, while "play", "a..b", "board."
// and an empty text fail.
bool Strings::IsKey(std::string_view aText)
{
    bool dot = false;
    bool wordStart = true;
    for (char c : aText) {
        if (c == '.') {
            if (wordStart) return false;
            dot = true;
            wordStart = true;
        } else if ((c >= 'a' && c <= 'z') || (!wordStart && ((c >= '0' && c <= '9') || c == '_'))) {
            // Every word starts with a letter, so a short amount such as "1.5k" is never taken for a key.
            wordStart = false;
        } else {
            return false;
        }
    }
    return dot && !wordStart;
}

bool Strings::Has(std::string_view aKey)
{
    EnsureLoaded();
    return State().texts.contains(aKey);
}

std::string Strings::Get(std::string_view aKey)
{
    EnsureLoaded();
    StringsState& s = State();
    if (auto it = s.texts.find(aKey); it != s.texts.end()) {
        // An empty text, left by an incomplete entry, falls back to the first listed language,
        // which may be empty too.
        const std::string& text = it->second[s.current];
        return text.empty() ? it->second[0] : text;
    }
    // Only key-shaped text is reported, and once per load, so a label refreshed often does not
    // flood the log.
    if (IsKey(aKey) && std::find(s.missing.begin(), s.missing.end(), aKey) == s.missing.end()) {
        s.missing.emplace_back(aKey);
        Log::Error("Strings: no text for the key \"" + std::string(aKey) + "\"");
    }
    return std::string(aKey);
}

std::string Strings::Format(std::string_view aKey, const std::vector<std::string>& aArgs)
{
    const std::string pattern = Get(aKey);
    // Without arguments the pattern skips the formatter, so any braces in it stay as written.
    if (aArgs.empty()) return pattern;
    return text_detail::FormatImpl(pattern, aArgs.data(), aArgs.size());
}

// Refers to the live list, which Load clears and refills; copy it to keep it across a reload.
const std::vector<std::string>& Strings::Languages()
{
    EnsureLoaded();
    return State().languages;
}

const std::string& Strings::Language()
{
    EnsureLoaded();
    // Static, because the function returns a reference that must outlive the call.
    static const std::string fallback = DEFAULT_LANGUAGE;
    const StringsState& s = State();
    return s.languages.empty() ? fallback : s.languages[s.current];
}

// Does not trigger loading: before the table is read the list is empty and every code gives false.
bool Strings::SetLanguage(std::string_view aCode)
{
    StringsState& s = State();
    const auto it = std::find(s.languages.begin(), s.languages.end(), aCode);
    if (it == s.languages.end()) return false;
    const std::size_t index = static_cast<std::size_t>(it - s.languages.begin());
    if (index == s.current) return true;
    // Stored before the event, so handlers that call Get already receive the new language.
    s.current = index;
    s.languageChanged.Invoke();
    return true;
}

std::string Strings::LanguageName(std::string_view aCode)
{
    EnsureLoaded();
    const StringsState& s = State();
    const auto it = s.names.find(std::string(aCode));
    return it == s.names.end() ? std::string(aCode) : it->second;
}

const std::vector<std::string>& Strings::Missing() { return State().missing; }

std::vector<std::string> Strings::Keys()
{
    EnsureLoaded();
    return State().order;
}

std::string Strings::LanguageOfLocale(std::string_view aLocale)
{
    const std::string_view language = LanguagePart(aLocale);
    // The match is exact, including case.
    for (const std::string& code : Languages())
        if (code == language) return code;
    return DEFAULT_LANGUAGE;
}

std::string Strings::DecimalSeparatorOfLocale(std::string_view aLocale)
{
    // The languages whose locales write a decimal comma (CLDR); the rest, and C/POSIX, write a point.
    static constexpr std::array<std::string_view, 30> COMMA = {
        "ru", "uk", "be", "kk", "de", "fr", "es", "it", "pt", "nl", "pl", "cs", "sk", "sl", "hr",
        "sr", "bg", "ro", "hu", "tr", "el", "da", "sv", "nb", "nn", "fi", "et", "lv", "lt", "id"};
    // Only the language counts, not the region: "de_DE.UTF-8" gives a comma, "en_GB" a point.
    const std::string_view language = LanguagePart(aLocale);
    return std::find(COMMA.begin(), COMMA.end(), language) != COMMA.end() ? "," : ".";
}

std::string Strings::SystemLocale(bool aNumeric)
{
    // A variable set to an empty value counts as unset, so the next one is tried.
    for (const char* name : {"LC_ALL", aNumeric ? "LC_NUMERIC" : "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "C";
}

Event<>& Strings::EventLanguageChanged() { return State().languageChanged; }
