#pragma once
// The game's string table: every text a player reads, by key, in every language the game speaks. The table
// is content (text/strings.json: one line per key, a text per language); English is the default and the
// fallback. Keys are dotted lower-case words, each starting with a letter ("board.hint", "weapon_01.story"); a text that is not shaped like a key is shown as
// it is, so numbers and names pass through the same labels.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"

class Strings {
public:
    static constexpr const char* DEFAULT_LANGUAGE = "en";
    static constexpr const char* TABLE_PATH = "text/strings.json";

    // Reads the table; false with the reasons in aErrors (a malformed file, an entry without a text in some
    // language). Replaces whatever was loaded.
    static bool Load(const std::string& aFile, std::vector<std::string>* aErrors = nullptr);
    // Where the table is read from on first use when nothing was loaded: the content directory.
    static void SetContentRoot(std::string aRoot);

    static bool IsKey(std::string_view aText);
    static bool Has(std::string_view aKey);
    // The text of aKey in the current language; an unknown key is shown as itself and remembered (Missing).
    static std::string Get(std::string_view aKey);
    // Get, then "{0}", "{1}" … replaced by aArgs.
    static std::string Format(std::string_view aKey, const std::vector<std::string>& aArgs);

    static const std::vector<std::string>& Languages();
    static const std::string& Language();
    // An unknown code is ignored (false).
    static bool SetLanguage(std::string_view aCode);
    // The language's own name for itself ("English", "Русский").
    static std::string LanguageName(std::string_view aCode);
    // The keys asked for that the table lacks, since the last load.
    static const std::vector<std::string>& Missing();
    static std::vector<std::string> Keys();

    // The language a POSIX locale name asks for ("ru_RU.UTF-8" → "ru"), or the default when the game does not
    // speak it. aLocale as the environment gives it (LC_ALL, else LC_MESSAGES, else LANG).
    static std::string LanguageOfLocale(std::string_view aLocale);
    // The decimal separator of a POSIX locale name: a comma where the locale writes one.
    static std::string DecimalSeparatorOfLocale(std::string_view aLocale);
    // The environment's locale for messages or for numbers (LC_ALL wins, then LC_MESSAGES/LC_NUMERIC, then LANG).
    static std::string SystemLocale(bool aNumeric);

    // Raised after the language changes; labels showing table texts refresh on it.
    static Event<>& EventLanguageChanged();
};
