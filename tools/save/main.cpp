// forgebound-save: looks inside a save. Reads only: an invalid file is reported, never moved or repaired.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/SaveInspector.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SqlitePrefsStore.h"

namespace {

// Scripts can rely on these values, and the usage text below spells them out, so a change here
// needs the same change there.
constexpr int EXIT_OK = 0;
constexpr int EXIT_PROBLEM = 1;
constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE =
    "usage: forgebound-save <command> [--data-dir DIR]\n"
    "\n"
    "commands:\n"
    "  dump     list every key with its type and value, sorted by key\n"
    "  verify   check the integrity record of every hashed key and name the keys\n"
    "           the game would reset on reading; records left by deleted keys are\n"
    "           listed as stale and are not a fault\n"
    "\n"
    "options:\n"
    "  --data-dir DIR  the game's data directory (default: $XDG_DATA_HOME/forgebound\n"
    "                  or ~/.local/share/forgebound)\n"
    "  --help          show this text\n"
    "\n"
    "The save is only read, never changed; both commands work while the game runs.\n"
    "Run it with the FORGEBOUND_SAVE_SALT the game ran with, if any.\n"
    "\n"
    "exit status:\n"
    "  0  the save reads cleanly (verify: every hashed key matches its record)\n"
    "  1  a problem with the save: a key the game would reset (tampered with, or\n"
    "     damaged), a damaged file (the game would repair it, keeping what still\n"
    "     reads), or a save that cannot be read at all\n"
    "  2  a usage error\n";

int UsageError(const std::string& aMessage)
{
    std::fprintf(stderr, "forgebound-save: %s\n%s", aMessage.c_str(), USAGE);
    return EXIT_USAGE;
}

// Writes the text as a JSON string literal, so a tab or line break inside a key or value is
// escaped and cannot split a row of the output.
std::string Quoted(const std::string& aText)
{
    // Indent -1 keeps the result on one line and false leaves non-ASCII letters readable. The
    // replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would throw
    // and end the listing.
    return nlohmann::json(aText).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A damaged file still shows what reads, but is a problem either way.
bool ReportDamage(const SqlitePrefsStore& aStore)
{
    if (aStore.Damage().empty()) return false;
    std::fprintf(stderr, "forgebound-save: %s is damaged (%s); the game would set it aside and keep the rows that still read\n",
                 aStore.Path().c_str(), aStore.Damage().c_str());
    return true;
}

int Dump(const SqlitePrefsStore& aStore)
{
    for (const PrefEntry& e : aStore.Entries()) {
        // Only strings are quoted, so the text "5" stays distinct from the number 5.
        const std::string value = e.Type() == PrefType::String ? Quoted(e.ValueText()) : e.ValueText();
        std::printf("%s\t%s\t%s\n", Quoted(e.key).c_str(), PrefTypeName(e.Type()), value.c_str());
    }
    // Rows go to stdout and the damage notice to stderr, so piped output holds nothing but rows.
    return ReportDamage(aStore) ? EXIT_PROBLEM : EXIT_OK;
}

int Verify(const SqlitePrefsStore& aStore)
{
    const SaveVerification v = SaveInspector::Verify(aStore);
    for (const std::string& record : v.staleRecords)
        std::printf("stale record: %s (its key was deleted; the game never reads it)\n", Quoted(record).c_str());
    for (const HashedKeyIssue& issue : v.wouldReset)
        std::printf("would reset: %s (%s)\n", Quoted(issue.key).c_str(), issue.reason.c_str());
    // Kept in a variable because each call prints the notice again, and both the summary and the
    // exit status need the answer.
    const bool damaged = ReportDamage(aStore);
    std::printf("%zu hashed keys checked, %zu would be reset, %zu stale records%s\n", v.checked.size(), v.wouldReset.size(),
                v.staleRecords.size(), damaged ? ", the file is damaged" : "");
    // Stale records don't count: 5 keys checked, 0 to reset and 2 stale in an undamaged file gives
    // 0, while a single key to reset gives 1.
    return v.wouldReset.empty() && !damaged ? EXIT_OK : EXIT_PROBLEM;
}

} // namespace

int main(int argc, char** argv)
{
    std::string command;
    std::string dataDir;
    // Tells an omitted option from one given an empty value, since dataDir is empty in both cases.
    bool dataDirGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Arguments are handled left to right, so help wins only over what follows it: "--bogus
        // --help" is still a usage error.
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return EXIT_OK;
        }
        if (arg == "--data-dir") {
            if (i + 1 >= argc) return UsageError("--data-dir needs a directory");
            // The next argument is taken whatever it looks like, even with a leading dash, and the
            // increment keeps the loop from reading it again as a command.
            dataDir = argv[++i];
            dataDirGiven = true;
        } else if (arg.rfind("--data-dir=", 0) == 0) {
            // 11 is the length of "--data-dir=", so "--data-dir=/tmp/x" leaves "/tmp/x".
            dataDir = std::string(arg.substr(11));
            dataDirGiven = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return UsageError("unknown option " + std::string(arg));
        } else if (command.empty()) {
            command = std::string(arg);
        } else {
            return UsageError("unexpected argument " + std::string(arg));
        }
    }
    // Checked after the loop, so options may stand before or after the command.
    if (command.empty()) return UsageError("no command given");
    if (command != "dump" && command != "verify") return UsageError("unknown command " + command);
    // Must come before the path is built, because an empty string there means that no directory
    // was given.
    if (dataDirGiven && dataDir.empty()) return UsageError("--data-dir needs a directory");

    const std::string path = Prefs::SavePath(Prefs::DataDir(dataDir));
    std::string error;
    auto store = SqlitePrefsStore::OpenReadOnly(path, &error);
    if (!store) {
        std::fprintf(stderr, "forgebound-save: cannot read %s: %s\n", path.c_str(), error.c_str());
        return EXIT_PROBLEM;
    }
    // The check above let only two commands through, so anything but dump is verify; a new command
    // needs a branch here too.
    return command == "dump" ? Dump(*store) : Verify(*store);
}
