#pragma once
// Writes whole-number keys into the save of a data directory before the game boots on it, so a test can start
// from a chosen point (a stage, say) without playing its way there. False when the store could not be opened.
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "platform/Prefs.h"

inline bool SeedSave(const std::filesystem::path& aDataDir, std::initializer_list<std::pair<const char*, int>> aInts)
{
    const bool opened = Prefs::OpenDefault(aDataDir.string());
    for (const auto& [key, value] : aInts) Prefs::Store().SetInt(key, value);
    Prefs::Store().Flush();
    Prefs::Shutdown();
    return opened;
}
