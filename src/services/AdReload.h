#pragma once
// The back-off every ad format waits before it asks the network again after a failed request.
#include <algorithm>

class AdReload {
public:
    // 2, 4, 8, 16, 32, 64 seconds, then 64 for every further attempt.
    static float DelayFor(int aAttempt) { return static_cast<float>(1 << std::clamp(aAttempt, 0, 6)); }
};
