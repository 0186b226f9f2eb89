/*
 * Turns the game's vibration strengths into platform presets and plays one if the saved settings
 * allow it. The save box from one call is kept in Context and handed to the loader on the next.
 */
#include "services/SimpleHaptic.h"

#include <exception>
#include <optional>

#include "core/ADebug.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/Context.h"

namespace {
struct SimpleHapticState {
    std::optional<SaveBox> saveBox;
};
} // namespace

HapticPreset SimpleHaptic::GetHapticType(VibrateType vibrateType)
{
    // Soft and Medium share one preset. None, and a number outside the enumeration, end at the
    // last return.
    switch (vibrateType) {
    case VibrateType::Soft: return HapticPreset::SoftImpact;
    case VibrateType::Medium: return HapticPreset::SoftImpact;
    case VibrateType::Heavy: return HapticPreset::Success;
    case VibrateType::Strong: return HapticPreset::Failure;
    case VibrateType::None: break;
    }
    return HapticPreset::None;
}

void SimpleHaptic::Vibrate(VibrateType vibrateType)
{
    // A buzz is never worth breaking the chest opening or the win that asked for it.
    try {
        auto& s = Context::Get<SimpleHapticState>();
        s.saveBox = SaveBoxLoader::Load(s.saveBox);
        // Checked after the load, so a switch just changed decides this very call.
        if (!s.saveBox->enableVibro) return;
        Haptics::Play(GetHapticType(vibrateType));
    } catch (const std::exception& e) {
        ADebug::Warning(std::string("Vibrate failed: ") + e.what(), "[SimpleHaptic]");
    }
}
