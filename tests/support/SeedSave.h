#pragma once
// Values written into the save of a data directory before the game boots on it, as an earlier session would
// have left them: {{"stage", 2}} starts the game between battles, with the board and the shop in reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <utility>

#include "platform/Prefs.h"

inline void SeedSave(const std::filesystem::path& aDataDir, std::initializer_list<std::pair<const char*, int>> aInts)
{
    std::filesystem::create_directories(aDataDir);
    // An in-memory fallback would drop the values silently.
    if (!Prefs::OpenDefault(aDataDir.string())) ADD_FAILURE() << "no save could be opened in " << aDataDir;
    for (const auto& [key, value] : aInts) Prefs::Store().SetInt(key, value);
    Prefs::Store().Flush();
    Prefs::Shutdown();
}
