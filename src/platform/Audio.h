#pragma once
// The sound device behind the game: two output groups with a decibel level each, clips loaded from WAV
// files, and voices that play them. The current backend is class-wide; a null backend stands in until the
// front end installs a device, so tests and headless runs need no sound card.
#include <memory>
#include <string>
#include <string_view>

#include "platform/AudioClip.h"
#include "platform/Fields.h"

enum class AudioMixerGroup { Sounds, Music };

template <>
struct EnumNames<AudioMixerGroup> {
    static constexpr const char* items[] = {"Sounds", "Music"};
    static constexpr const char* const* names = items;
    static constexpr int count = 2;
};

// One playing slot of the device. Volume is linear 0..1 and is scaled by its group's level.
class IAudioVoice {
public:
    virtual ~IAudioVoice() = default;

    // Stops whatever played.
    virtual void SetClip(std::shared_ptr<AudioClip> aClip) = 0;
    virtual void SetLoop(bool aLoop) = 0;
    virtual void SetVolume(float aVolume) = 0;
    // Distance attenuation 0..1 of a positioned source.
    virtual void SetSpatialGain(float aGain) = 0;
    virtual void SetGroup(AudioMixerGroup aGroup) = 0;

    // From the start (or from the position set while stopped).
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    // False while paused and once a clip that does not loop has ended.
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;
    // Seconds into the clip; a clip that ended on its own reports its length.
    virtual float Time() const = 0;
    virtual void SetTime(float aSeconds) = 0;

    // The level actually sent to the device: volume × spatial gain × group gain.
    virtual float EffectiveGain() const = 0;
};

class IAudioBackend {
public:
    static constexpr float MIN_DECIBELS = -80.0f;
    static constexpr float MAX_DECIBELS = 20.0f;

    virtual ~IAudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // A real output device is open.
    virtual bool HasDevice() const = 0;
    // Null (and a logged warning) when the file is missing or is not a readable WAV.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& aPath) = 0;
    virtual std::unique_ptr<IAudioVoice> CreateVoice() = 0;

    // Clamped to [-80, 20] dB; -80 is silence.
    void SetGroupDecibels(AudioMixerGroup aGroup, float aDecibels);
    float GroupDecibels(AudioMixerGroup aGroup) const { return _decibels[Index(aGroup)]; }
    // Linear factor of the group's level (0 at -80 dB).
    float GroupGain(AudioMixerGroup aGroup) const;

protected:
    // Voices of the group must pick up the new level.
    virtual void OnGroupLevelChanged(AudioMixerGroup /*aGroup*/) {}

private:
    static int Index(AudioMixerGroup aGroup) { return aGroup == AudioMixerGroup::Music ? 1 : 0; }
    float _decibels[2] = {0.0f, 0.0f};
};

class Audio {
public:
    // The current backend; a null backend is made on first use.
    static IAudioBackend& Backend();
    static std::shared_ptr<IAudioBackend> SharedBackend();
    // Installs a backend (null: a fresh null backend); the group levels carry over. Voices made by the old
    // backend keep working on it until they go away.
    static void UseBackend(std::shared_ptr<IAudioBackend> aBackend);

    // 20·log10(v), with v below 0.0001 (and NaN) counted as 0.0001, so the result is never below -80.
    static float LinearToDecibels(float aLinear);
    // 10^(dB/20); -80 dB and below give 0.
    static float DecibelsToLinear(float aDecibels);
};
