// The string table: what a table file must hold, lookups and their fallbacks, the language a locale asks for,
// and a label that keeps up with the language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/widgets/LocalizedText.h"
#include "util/Strings.h"

namespace {
// Gives a test a table file to write and load. The overrides call EngineTest's own set-up and
// tear-down, which would otherwise be skipped.
class StringsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The process id keeps test processes that run at the same time from writing over each
        // other's file.
        file = std::filesystem::temp_directory_path() / ("fb-strings-" + std::to_string(::getpid()) + ".json");
    }
    void TearDown() override
    {
        // remove accepts a file that isn't there, so a test that never calls Load needs no special
        // case.
        std::filesystem::remove(file);
        EngineTest::TearDown();
    }
    // Writes the JSON to the file, loads it and returns the errors; an empty list means the table
    // was accepted.
    std::vector<std::string> Load(const std::string& aJson)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read.
        std::ofstream(file, std::ios::trunc) << aJson;
        std::vector<std::string> errors;
        const bool ok = Strings::Load(file.string(), &errors);
        // The return value and the list must agree: a refusal comes with a reason, a success with
        // none.
        EXPECT_EQ(ok, errors.empty());
        return errors;
    }
    // The table most tests share: two languages, one plain text and one with a {0} slot. A failed
    // assertion here leaves only this helper, not the test that called it.
    void LoadTwoLanguages()
    {
        ASSERT_TRUE(Load(R"({"languages": {"en": "English", "ru": "Русский"}, "strings": {
            "board.hint": {"en": "Tap an item", "ru": "Коснитесь предмета"},
            "hud.stage": {"en": "Stage {0}", "ru": "Этап {0}"}}})")
                        .empty());
    }
    std::filesystem::path file;
};

// Puts the errors in one string, so a test can search for a message without depending on how many
// there are or in what order.
std::string Joined(const std::vector<std::string>& aLines)
{
    std::string all;
    for (const std::string& l : aLines) all += l + "\n";
    return all;
}
} // namespace

TEST_F(StringsTest, ATableThatLacksATextOrNamesAStrangeLanguageOrKeyIsRefusedWithThePlace)
{
    struct Case {
        const char* json;
        const char* error;
    };
    // Where an entry is at fault, the message carries its path in the JSON. An empty text counts
    // as a missing one, and an undeclared language is refused even when the declared ones are
    // complete. The last table breaks off in the middle, so it can't be parsed at all.
    const Case cases[] = {
        {R"({"languages": {"en": "English", "ru": "Русский"}, "strings": {"shop.title": {"en": "Shop"}}})",
         "/strings/shop.title: no text in \"ru\""},
        {R"({"languages": {"en": "English"}, "strings": {"shop.title": {"en": ""}}})", "/strings/shop.title: no text in \"en\""},
        {R"({"languages": {"en": "English"}, "strings": {"shop.title": {"en": "Shop", "fr": "Boutique"}}})",
         "/strings/shop.title/fr: not one of the languages"},
        {R"({"languages": {"en": "English"}, "strings": {"Shop Title": {"en": "Shop"}}})", "/strings/Shop Title: a key is dotted"},
        {R"({"languages": {"ru": "Русский"}, "strings": {}})", "/languages: the default language \"en\" is missing"},
        {R"({"strings": {}})", "needs a \"languages\" object"},
        {R"({"languages": )", "is not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::vector<std::string> errors = Load(c.json);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(Joined(errors).find(c.error), std::string::npos) << Joined(errors);
    }
}

TEST_F(StringsTest, LookupsFollowTheLanguageAndAnUnknownKeyShowsItselfAndIsReportedOnce)
{
    LoadTwoLanguages();
    // en is in force right after loading, without a call to SetLanguage.
    EXPECT_EQ(Strings::Language(), "en");
    EXPECT_EQ(Strings::Get("board.hint"), "Tap an item");
    EXPECT_EQ(Strings::Format("hud.stage", {"3"}), "Stage 3");
    EXPECT_TRUE(Strings::SetLanguage("ru"));
    EXPECT_EQ(Strings::Get("board.hint"), "Коснитесь предмета");
    EXPECT_EQ(Strings::Format("hud.stage", {"3"}), "Этап 3");
    // A language the table lacks is refused, and the current one stays.
    EXPECT_FALSE(Strings::SetLanguage("fr"));
    EXPECT_EQ(Strings::Language(), "ru");
    EXPECT_EQ(Strings::LanguageName("ru"), "Русский");

    LogCapture log;
    // The key itself is the fallback text. Asking twice must leave one entry in Missing and one
    // error in the log.
    EXPECT_EQ(Strings::Get("shop.missing"), "shop.missing");
    EXPECT_EQ(Strings::Get("shop.missing"), "shop.missing");
    // Numbers and names pass through the same labels without a complaint.
    EXPECT_EQ(Strings::Get("2147483647"), "2147483647");
    EXPECT_EQ(Strings::Get("i"), "i");
    // Has a dot as a key does, yet must not be reported as missing.
    EXPECT_EQ(Strings::Get("1.5k"), "1.5k");
    EXPECT_EQ(Strings::Missing(), std::vector<std::string>{"shop.missing"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(StringsTest, TheLocaleGivesTheLanguageAndTheDecimalSeparator)
{
    LoadTwoLanguages();
    struct Case {
        const char* locale;
        const char* language;
        const char* separator;
    };
    // Language and separator are decided apart: de_DE has no texts in this table and falls back to
    // en, but keeps its decimal comma. Region and encoding may be left out, so ru and ru_RU.UTF-8
    // give the same answer. C and POSIX give en and a point.
    const Case cases[] = {
        {"en_US.UTF-8", "en", "."}, {"ru_RU.UTF-8", "ru", ","}, {"ru", "ru", ","},      {"de_DE.UTF-8", "en", ","},
        {"fr_FR@euro", "en", ","},  {"en_GB", "en", "."},       {"C", "en", "."},       {"POSIX", "en", "."},
        {"C.UTF-8", "en", "."},     {"ja_JP.UTF-8", "en", "."}, {"uk_UA.UTF-8", "en", ","},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Strings::LanguageOfLocale(c.locale), c.language);
        EXPECT_EQ(Strings::DecimalSeparatorOfLocale(c.locale), c.separator);
    }
}

TEST_F(StringsTest, LcAllOutranksTheCategoryWhichOutranksLang)
{
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"};
    std::vector<std::string> saved;
    // Copied into strings, since a later setenv may invalidate what getenv returned. An unset
    // variable is stored as an empty string.
    for (const char* n : names) saved.push_back(std::getenv(n) ? std::getenv(n) : "");
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    ::setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LC_ALL");
    // false asks for the language of messages, true for the number format. LC_MESSAGES is unset,
    // so the first falls through to LANG, while LC_NUMERIC answers the second.
    EXPECT_EQ(Strings::SystemLocale(false), "ru_RU.UTF-8");
    EXPECT_EQ(Strings::SystemLocale(true), "de_DE.UTF-8");
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(Strings::SystemLocale(false), "en_US.UTF-8");
    EXPECT_EQ(Strings::SystemLocale(true), "en_US.UTF-8");
    // The environment belongs to the whole process, so it is put back for later tests. The checks
    // above are EXPECT and not ASSERT, so a failed one still gets here. A variable that was set
    // but empty ends up unset.
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (saved[i].empty()) {
            ::unsetenv(names[i]);
        } else {
            ::setenv(names[i], saved[i].c_str(), 1);
        }
    }
}

TEST_F(StringsTest, ALabelFollowsTheLanguageAndCatchesUpWhenItWakes)
{
    LoadTwoLanguages();
    SceneObject& shown = SceneObject::Create("Shown");
    Text& stage = shown.AddComponent<Text>();
    // The label shows its text at once, and the arguments have to be kept with the key, since a
    // language change builds the text again.
    LocalizedText::Set(stage, "hud.stage", {"2"});
    SceneObject& hidden = SceneObject::Create("Hidden");
    Text& hint = hidden.AddComponent<Text>();
    LocalizedText::Set(hint, "board.hint");
    // Plain text stays as it is in any language.
    SceneObject& plain = SceneObject::Create("Plain");
    Text& name = plain.AddComponent<Text>();
    LocalizedText::Set(name, "Forgebound");
    // Put to sleep after its text is set, so it still shows the English text when the language
    // changes.
    hidden.SetActive(false);
    EXPECT_EQ(stage.text, "Stage 2");

    ASSERT_TRUE(Strings::SetLanguage("ru"));
    EXPECT_EQ(stage.text, "Этап 2");
    EXPECT_EQ(hint.text, "Tap an item");  // asleep: not yet
    EXPECT_EQ(name.text, "Forgebound");
    // The change came while the label was asleep, so waking has to bring the text up to date.
    hidden.SetActive(true);
    EXPECT_EQ(hint.text, "Коснитесь предмета");
    // One keeper per label: a second key replaces the first.
    LocalizedText::Set(stage, "board.hint");
    EXPECT_EQ(stage.text, "Коснитесь предмета");
    // Two keepers on one object would both write the same label at the next language change, so
    // one must be all that is left.
    std::vector<LocalizedText*> keepers;
    shown.GetComponents<LocalizedText>(keepers);
    EXPECT_EQ(keepers.size(), 1u);
}
