#pragma once
// Haptics without a device: writes each preset to the log, so headless runs show what would have buzzed.
#include "platform/Haptics.h"

class NullHaptics final : public IHaptics {
public:
    void Play(HapticPreset aPreset) override;
};
