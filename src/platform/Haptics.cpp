/*
 * Passes each preset to the one backend held through Context and turns whatever that backend
 * throws into a logged warning.
 */
#include "platform/Haptics.h"

#include <exception>
#include <string>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/null/NullHaptics.h"

namespace {
struct HapticsState {
    std::unique_ptr<IHaptics> backend;
};
} // namespace

std::string_view HapticPresetName(HapticPreset aPreset)
{
    switch (aPreset) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
    case HapticPreset::None: return "None";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "None";
}

IHaptics& Haptics::Backend()
{
    auto& s = Context::Get<HapticsState>();
    // Made on demand, so Play works before the first SetBackend and after a null one, which merely
    // empties the slot.
    if (!s.backend) s.backend = std::make_unique<NullHaptics>();
    return *s.backend;
}

// The previous backend is destroyed here, so a reference taken earlier from Backend() must not be
// used afterwards.
void Haptics::SetBackend(std::unique_ptr<IHaptics> aBackend) { Context::Get<HapticsState>().backend = std::move(aBackend); }

void Haptics::Play(HapticPreset aPreset)
{
    if (aPreset == HapticPreset::None) return;
    // A device error must not reach the game event that asked for the buzz.
    try {
        // Backend() is called inside the try so that a failure to create the default is caught as
        // well.
        Backend().Play(aPreset);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Haptics backend failed: ") + e.what());
    } catch (...) {
        Log::Warning("Haptics backend failed.");
    }
}
