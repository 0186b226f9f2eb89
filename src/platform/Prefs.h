#pragma once
// Class-wide access to the game's preference store. The store is opened before any data asset is created;
// until one is installed, an in-memory store stands in.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/PrefsStore.h"

class Prefs {
public:
    static constexpr const char* SAVE_FILE_NAME = "save.db";

    static IPrefsStore& Store();
    // Replaces the store; the old one is closed (its unflushed writes are committed).
    static void Use(std::unique_ptr<IPrefsStore> aStore);
    // Opens <aDataDir>/save.db, creating the directories. When no file can be used, or it cannot be written,
    // the game goes on with an in-memory store (holding what the file still reads) and an error in the log,
    // once; returns false then.
    static bool OpenDefault(const std::string& aDataDir);
    // One line for the player about what OpenDefault had to do (a save repaired or replaced, progress kept in
    // memory only); empty when all went well. Taking it clears it, so it is shown once.
    static std::string TakeNotice();
    // The data directory: aOverride when given (--data-dir), else $XDG_DATA_HOME/forgebound/, else
    // ~/.local/share/forgebound/.
    static std::string DataDir(std::string_view aOverride = {});
    static std::string SavePath(const std::string& aDataDir);
    // Orderly quit: commits unflushed writes and closes the store.
    static void Shutdown();
    // Changes whenever the store is replaced, so a batch can tell its store is gone.
    static std::uint64_t Generation();
};
