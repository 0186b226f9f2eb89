#pragma once
// Sound through SDL2_mixer. Every voice (music included, so two tracks can cross-fade) plays on a mixer
// channel of its own; a channel's volume is the voice's volume × its group's level.
#include <memory>

#include "platform/Audio.h"

class SdlAudioBackend final : public IAudioBackend {
public:
    struct Device;

    // Opens the default output (SDL_AUDIODRIVER picks the driver). When no device can be opened the reason
    // is logged and a null backend comes back instead, so the game runs on without sound.
    static std::shared_ptr<IAudioBackend> Open();
    // Open() made the current backend; false when it fell back to the null backend.
    static bool Install();
    // Makes this the current backend at once, its output still closed: StartOpening() opens it on another
    // thread (SDL_mixer loaded first), and the first call that needs the device waits for it (starting the
    // opening itself if nothing did). When no device opens, the reason is logged then and the game runs on
    // silently: clips keep their lengths and voices their timing.
    static void InstallOpening();
    static void StartOpening();
    // For the end of the program: silences the current device and leaves it open for the process's exit to
    // close, so quitting does not wait for the audio thread to finish its last buffer.
    static void LeaveOpenForExit();

    explicit SdlAudioBackend(std::shared_ptr<Device> aDevice);
    ~SdlAudioBackend() override;

    std::string_view Name() const override { return "sdl"; }
    bool HasDevice() const override;
    std::shared_ptr<AudioClip> LoadClip(const std::string& aPath) override;
    std::unique_ptr<IAudioVoice> CreateVoice() override;

    // Mixer channels in use by voices that still play.
    int BusyChannelCount() const;

protected:
    void OnGroupLevelChanged(AudioMixerGroup aGroup) override;

private:
    void BeginOpening() const;
    // The device, once its opening is over.
    const Device& OpenedDevice() const;

    std::shared_ptr<Device> _device;
    mutable bool _reported = false;
};
