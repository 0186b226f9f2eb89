#pragma once
// Audio without a device: clips are read for their format and length only, and voices keep exact state.
// A playing voice advances with the clock (the engine's real time unless a test gives its own) and stops
// when a clip that does not loop runs out, so the game's track-end logic behaves as it would with sound.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Audio.h"

class NullAudioBackend final : public IAudioBackend {
public:
    using Clock = std::function<double()>;

    explicit NullAudioBackend(Clock aClock = {});
    ~NullAudioBackend() override;

    std::string_view Name() const override { return "null"; }
    bool HasDevice() const override { return false; }
    std::shared_ptr<AudioClip> LoadClip(const std::string& aPath) override;
    std::unique_ptr<IAudioVoice> CreateVoice() override;

    // Voices alive, playing, and playing at a level above zero.
    int VoiceCount() const;
    int PlayingVoiceCount() const;
    int AudibleVoiceCount() const;

    struct Core;

private:
    std::shared_ptr<Core> _core;
};
