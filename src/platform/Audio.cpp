/*
 * Keeps the current audio backend in Context state and converts between decibels and linear gain.
 * The group levels live inside the backend, so swapping backends copies them across, and a group's
 * gain is its stored level run through DecibelsToLinear.
 */
#include "platform/Audio.h"

#include <cmath>

#include "platform/Context.h"
#include "platform/null/NullAudioBackend.h"

namespace {
struct AudioState {
    std::shared_ptr<IAudioBackend> backend;
};
AudioState& GetAudioState() { return Context::Get<AudioState>(); }
} // namespace

void IAudioBackend::SetGroupDecibels(AudioMixerGroup aGroup, float aDecibels)
{
    // NaN fails both range checks below, so it is turned into silence first.
    if (std::isnan(aDecibels)) aDecibels = MIN_DECIBELS;
    if (aDecibels < MIN_DECIBELS) aDecibels = MIN_DECIBELS;
    if (aDecibels > MAX_DECIBELS) aDecibels = MAX_DECIBELS;
    float& slot = _decibels[Index(aGroup)];
    // An unchanged level returns here, so OnGroupLevelChanged runs only when the clamped value
    // really differs.
    if (slot == aDecibels) return;
    slot = aDecibels;
    OnGroupLevelChanged(aGroup);
}

float IAudioBackend::GroupGain(AudioMixerGroup aGroup) const { return Audio::DecibelsToLinear(GroupDecibels(aGroup)); }

IAudioBackend& Audio::Backend() { return *SharedBackend(); }

std::shared_ptr<IAudioBackend> Audio::SharedBackend()
{
    auto& s = GetAudioState();
    if (!s.backend) s.backend = std::make_shared<NullAudioBackend>();
    return s.backend;
}

void Audio::UseBackend(std::shared_ptr<IAudioBackend> aBackend)
{
    auto& s = GetAudioState();
    if (!aBackend) aBackend = std::make_shared<NullAudioBackend>();
    // The levels are copied while the old backend is still held; a new one starts at 0 dB for both
    // groups.
    if (s.backend && s.backend != aBackend) {
        for (AudioMixerGroup g : {AudioMixerGroup::Sounds, AudioMixerGroup::Music})
            aBackend->SetGroupDecibels(g, s.backend->GroupDecibels(g));
    }
    s.backend = std::move(aBackend);
}

float Audio::LinearToDecibels(float aLinear)
{
    constexpr float MIN_LINEAR = 0.0001f;
    // The negated test also catches NaN. The floor gives 20 × -4 = -80 dB, while 0.5 gives about
    // -6 dB.
    if (!(aLinear >= MIN_LINEAR)) aLinear = MIN_LINEAR;
    return 20.0f * std::log10(aLinear);
}

float Audio::DecibelsToLinear(float aDecibels)
{
    // At -80 dB the formula would still give 0.0001, so the floor is cut to true silence; -20 dB
    // gives 0.1.
    if (!(aDecibels > IAudioBackend::MIN_DECIBELS)) return 0.0f;
    return std::pow(10.0f, aDecibels / 20.0f);
}
