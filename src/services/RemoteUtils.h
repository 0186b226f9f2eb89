#pragma once
// Shorthands for reading A/B test values.
#include <optional>
#include <string>

#include "services/RemoteConfig.h"

class RemoteUtils {
public:
    // Exact match; an absent value equals only an absent value.
    static bool Assert(AbTestId key, const std::optional<std::string>& value);
    static int GetInt(AbTestId key);
};
