#pragma once
// A short haptic effect for game events, unless the player switched vibration off in the settings.
#include "platform/Haptics.h"

enum class VibrateType { None = 0, Soft = 1, Medium = 2, Heavy = 3, Strong = 4 };

class SimpleHaptic {
public:
    // Reads the vibration switch from the saved settings on every call, so the settings screen counts at once.
    static void Vibrate(VibrateType vibrateType);
    static HapticPreset GetHapticType(VibrateType vibrateType);
};
