#pragma once
// Writes plain keys into the save of a data directory before the game boots there, as an earlier session
// would have left them.
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "platform/Prefs.h"

inline void SeedSave(const std::filesystem::path& aDataDir, std::initializer_list<std::pair<const char*, int>> aInts)
{
    std::filesystem::create_directories(aDataDir);
    Prefs::OpenDefault(aDataDir.string());
    for (const auto& [key, value] : aInts) Prefs::Store().SetInt(key, value);
    Prefs::Store().Flush();
    Prefs::Shutdown();
}
