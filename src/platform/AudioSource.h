#pragma once
// Plays one clip at a time on a voice of the current audio backend, through one output group. Stops when
// disabled or destroyed. A source with a spatial blend fades with its distance to the audio listener.
#include <cstdint>
#include <memory>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/FramePool.h"

enum class AudioRolloffMode { Logarithmic, Linear };

template <>
struct EnumNames<AudioRolloffMode> {
    static constexpr const char* items[] = {"Logarithmic", "Linear"};
    static constexpr const char* const* names = items;
    static constexpr int count = 2;
};

class AudioSource final : public Component {
public:
    // A sound's source lives as long as the sound: recycled storage, so a play costs no heap allocation.
    FB_FRAME_POOLED

    AudioSource();
    ~AudioSource() override;

    void DeclareFields(Fields& aFields) override;
    void OnDisable() override;
    void LateUpdate() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Stops what played.
    void SetClip(std::shared_ptr<AudioClip> aClip);
    bool loop() const { return _loop; }
    void SetLoop(bool aLoop);
    // Linear 0..1.
    float volume() const { return _volume; }
    void SetVolume(float aVolume);
    AudioMixerGroup outputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(AudioMixerGroup aGroup);

    // 0 plays first; kept for the device's voice stealing.
    int priority = 128;
    // 0: plain 2D; 1: fully positioned.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    void Play();
    void Stop();
    // Stopped, without a clip, every setting as a new source has: for a pool of sources.
    void ResetForReuse();
    void Pause();
    void UnPause();
    // False while paused, and once a clip that does not loop has ended.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; a clip that ended on its own reports its length.
    float time() const;
    void SetTime(float aSeconds);

    // Distance attenuation towards the current listener (1 without a listener or without spatial blend).
    float SpatialGain() const;
    // What reaches the device: volume × spatial gain × group level.
    float EffectiveGain() const;

    // Counts the times any source's sound was cut short or moved by a call (stop, pause, a new clip, a seek,
    // a loop switch, disabling, destruction). Between two equal readings, a sound that was playing ends only
    // by running out its clip, so a watcher of many sources needs to look only at those whose end is due.
    static std::uint64_t Interruptions();

private:
    void ApplyAll();
    void NoteInterruption() const;

    std::unique_ptr<IAudioVoice> _voice;
    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    AudioMixerGroup _group = AudioMixerGroup::Sounds;
};
