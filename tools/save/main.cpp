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

constexpr int EXIT_OK = 0;
constexpr int EXIT_PROBLEM = 1;
constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE =
    "usage: forgebound-save <command> [--data-dir DIR]\n"
    "\n"
    "commands:\n"
    "  dump     list every key with its type and value, sorted by key\n"
    "  verify   check the integrity record of every hashed key and name the keys\n"
    "           the game would reset on reading (exit 1 when there are any)\n"
    "\n"
    "options:\n"
    "  --data-dir DIR  the game's data directory (default: $XDG_DATA_HOME/forgebound\n"
    "                  or ~/.local/share/forgebound)\n"
    "  --help          show this text\n"
    "\n"
    "Run it with the FORGEBOUND_SAVE_SALT the game ran with, if any.\n"
    "Exit status: 0 fine, 1 a problem with the save, 2 a usage error.\n";

int UsageError(const std::string& aMessage)
{
    std::fprintf(stderr, "forgebound-save: %s\n%s", aMessage.c_str(), USAGE);
    return EXIT_USAGE;
}

std::string Quoted(const std::string& aText)
{
    return nlohmann::json(aText).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int Dump(const IPrefsStore& aStore)
{
    for (const PrefEntry& e : aStore.Entries()) {
        const std::string value = e.Type() == PrefType::String ? Quoted(e.ValueText()) : e.ValueText();
        std::printf("%s\t%s\t%s\n", Quoted(e.key).c_str(), PrefTypeName(e.Type()), value.c_str());
    }
    return EXIT_OK;
}

int Verify(const IPrefsStore& aStore)
{
    const SaveVerification v = SaveInspector::Verify(aStore);
    for (const HashedKeyIssue& issue : v.wouldReset)
        std::printf("would reset: %s (%s)\n", Quoted(issue.key).c_str(), issue.reason.c_str());
    std::printf("%zu hashed keys checked, %zu would be reset\n", v.checked.size(), v.wouldReset.size());
    return v.wouldReset.empty() ? EXIT_OK : EXIT_PROBLEM;
}

} // namespace

int main(int argc, char** argv)
{
    std::string command;
    std::string dataDir;
    bool dataDirGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return EXIT_OK;
        }
        if (arg == "--data-dir") {
            if (i + 1 >= argc) return UsageError("--data-dir needs a directory");
            dataDir = argv[++i];
            dataDirGiven = true;
        } else if (arg.rfind("--data-dir=", 0) == 0) {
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
    if (command.empty()) return UsageError("no command given");
    if (command != "dump" && command != "verify") return UsageError("unknown command " + command);
    if (dataDirGiven && dataDir.empty()) return UsageError("--data-dir needs a directory");

    const std::string path = Prefs::SavePath(Prefs::DataDir(dataDir));
    std::string error;
    auto store = SqlitePrefsStore::OpenReadOnly(path, &error);
    if (!store) {
        std::fprintf(stderr, "forgebound-save: cannot read %s: %s\n", path.c_str(), error.c_str());
        return EXIT_PROBLEM;
    }
    return command == "dump" ? Dump(*store) : Verify(*store);
}
