#pragma once
// The platform's haptics facility: plays one of the preset feedback kinds through a backend. The game never
// talks to a device; headless runs use the logging backend.
#include <memory>
#include <string_view>

enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9
};

std::string_view HapticPresetName(HapticPreset aPreset);

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Play(HapticPreset aPreset) = 0;
};

class Haptics {
public:
    // None plays nothing and never reaches the backend.
    static void Play(HapticPreset aPreset);
    // Null restores the logging backend.
    static void SetBackend(std::unique_ptr<IHaptics> aBackend);
    static IHaptics& Backend();
};
