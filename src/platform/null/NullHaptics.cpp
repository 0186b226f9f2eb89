/*
 * Playing a preset logs its name as one info line.
 */
#include "platform/null/NullHaptics.h"

#include <string>

#include "platform/Log.h"

void NullHaptics::Play(HapticPreset aPreset) { Log::Info("Haptic: " + std::string(HapticPresetName(aPreset))); }
