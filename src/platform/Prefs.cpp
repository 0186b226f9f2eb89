/*
 * Keeps the current preference store in a state held by Context and replaces it as a whole.
 * OpenDefault chooses between the SQLite file and a copy in memory, then hands the result to Use,
 * which flushes the old store before dropping it. Each change of store takes a fresh generation
 * number, which PrefsBatch and PrefsDeferral compare to learn whether their store pointer still
 * holds.
 */
#include "platform/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <system_error>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/SqlitePrefsStore.h"
#include "platform/Text.h"

namespace {

struct PrefsState {
    std::unique_ptr<IPrefsStore> store;
    // Stays 0 until a store is first installed; issued numbers start at 1.
    std::uint64_t generation = 0;
    std::string notice;
};

PrefsState& GetPrefsState() { return Context::Get<PrefsState>(); }

// Process-wide, so a store installed after a context reset never repeats the number of an older one.
std::uint64_t NextGeneration()
{
    static std::uint64_t last = 0;
    return ++last;
}

std::string HomeDir()
{
    // An empty HOME counts as unset; next come the user database and then the current directory.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

} // namespace

IPrefsStore& Prefs::Store()
{
    auto& state = GetPrefsState();
    if (!state.store) {
        state.store = std::make_unique<MemoryPrefsStore>();
        state.generation = NextGeneration();
    }
    return *state.store;
}

void Prefs::Use(std::unique_ptr<IPrefsStore> aStore)
{
    auto& state = GetPrefsState();
    // Must precede the assignment, which destroys the old store. FlushNow also commits writes
    // waiting on an open batch or deferral.
    if (state.store) state.store->FlushNow();
    state.store = std::move(aStore);
    state.generation = NextGeneration();
}

bool Prefs::OpenDefault(const std::string& aDataDir)
{
    std::error_code ec;
    std::filesystem::create_directories(aDataDir, ec);
    if (ec) Log::Error(Format("Cannot create the data directory {0}: {1}", aDataDir, ec.message()));
    auto store = SqlitePrefsStore::Open(SavePath(aDataDir));
    if (store && !store->IsReadOnly()) {
        // Read before the move below leaves this pointer null.
        if (store->Salvaged()) GetPrefsState().notice = "notice.save_repaired";
        else if (!store->MovedAsideTo().empty()) GetPrefsState().notice = "notice.save_replaced";
        Use(std::move(store));
        return true;
    }
    // Nothing can be written: play on from what the file still holds, and say so once instead of per write.
    auto memory = std::make_unique<MemoryPrefsStore>();
    // A read-only store still gives up its entries; a null one leaves the memory store empty.
    if (store)
        for (const PrefEntry& e : store->Entries()) memory->Set(e);
    Log::Error("Progress is kept in memory only this session and will be lost on quit.");
    Use(std::move(memory));
    GetPrefsState().notice = "notice.memory_only";
    return false;
}

std::string Prefs::TakeNotice()
{
    if (!Context::Has<PrefsState>()) return {};
    return std::exchange(GetPrefsState().notice, std::string());
}

std::string Prefs::DataDir(std::string_view aOverride)
{
    if (!aOverride.empty()) return std::string(aOverride);
    namespace fs = std::filesystem;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The empty last component adds a trailing slash: /data becomes /data/forgebound/.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "forgebound" / "").string();
    return (fs::path(HomeDir()) / ".local" / "share" / "forgebound" / "").string();
}

std::string Prefs::SavePath(const std::string& aDataDir)
{
    return (std::filesystem::path(aDataDir) / SAVE_FILE_NAME).string();
}

void Prefs::Shutdown()
{
    if (!Context::Has<PrefsState>()) return;
    auto& state = GetPrefsState();
    if (!state.store) return;
    state.store->FlushNow();
    state.store.reset();
    // Moves on although no store is left, so a batch still open skips its end instead of touching
    // the freed store.
    state.generation = NextGeneration();
}

std::uint64_t Prefs::Generation() { return Context::Has<PrefsState>() ? GetPrefsState().generation : 0; }
