/*
 * Both helpers ask RemoteConfig afresh on each call and store nothing.
 */
#include "services/RemoteUtils.h"

bool RemoteUtils::Assert(AbTestId key, const std::optional<std::string>& value) { return RemoteConfig::GetConfig(key) == value; }

int RemoteUtils::GetInt(AbTestId key) { return RemoteConfig::GetConfigAsInt(key); }
