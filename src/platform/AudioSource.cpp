/*
 * Drives one backend voice from a component's settings. Setters update both the stored field and
 * the voice, while Play pushes all settings again before starting. Calls that cut or move a sound
 * first go through NoteInterruption, which raises a counter shared by all sources in the Context.
 * LateUpdate refreshes the distance gain of positioned sounds as they play.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioListener.h"
#include "platform/Context.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace {
struct AudioSourceInterruptions {
    std::uint64_t count = 0;
};
} // namespace

// The voice is tied to the backend current at construction; installing another backend later does
// not move this source to it.
AudioSource::AudioSource() : _voice(Audio::Backend().CreateVoice()) {}

AudioSource::~AudioSource()
{
    if (!_voice) return;
    NoteInterruption();
    _voice->Stop();
}

std::uint64_t AudioSource::Interruptions() { return Context::Get<AudioSourceInterruptions>().count; }

// A voice that was not playing loses nothing: an ended sound being stopped is no news to a watcher.
void AudioSource::NoteInterruption() const
{
    if (_voice->IsPlaying()) ++Context::Get<AudioSourceInterruptions>().count;
}

void AudioSource::DeclareFields(Fields& aFields)
{
    // Values written through these fields bypass the setters, so the voice learns of them only
    // when ApplyAll runs in Play.
    aFields.Authored("loop", _loop)
        .Authored("volume", _volume)
        .Authored("outputAudioMixerGroup", _group)
        .Authored("priority", priority)
        .Authored("spatialBlend", spatialBlend)
        .Authored("minDistance", minDistance)
        .Authored("maxDistance", maxDistance)
        .Authored("rolloffMode", rolloffMode);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate()
{
    // The source or the listener may have moved this frame. Plain 2D sources and silent voices
    // skip the distance work.
    if (spatialBlend > 0 && _voice->IsPlaying()) _voice->SetSpatialGain(SpatialGain());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> aClip)
{
    // Must come before the voice gets the clip: that stops playback, and IsPlaying could then no
    // longer tell that a sound was cut.
    NoteInterruption();
    _clip = std::move(aClip);
    _voice->SetClip(_clip);
}

void AudioSource::SetLoop(bool aLoop)
{
    NoteInterruption();
    _loop = aLoop;
    _voice->SetLoop(aLoop);
}

void AudioSource::SetVolume(float aVolume)
{
    // NaN needs its own case because clamp compares with it, finds nothing out of range and would
    // pass it through.
    _volume = std::isnan(aVolume) ? 0.0f : std::clamp(aVolume, 0.0f, 1.0f);
    _voice->SetVolume(_volume);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup aGroup)
{
    _group = aGroup;
    _voice->SetGroup(aGroup);
}

void AudioSource::ApplyAll()
{
    // Fields may have been written directly (content, copies), so the voice is brought up to date first.
    _voice->SetLoop(_loop);
    _voice->SetVolume(_volume);
    _voice->SetGroup(_group);
    _voice->SetSpatialGain(SpatialGain());
}

void AudioSource::Play()
{
    // A disabled or destroyed source ignores the call; nothing is queued for when it is enabled
    // again.
    if (IsDestroyed() || !isActiveAndEnabled()) return;
    ApplyAll();
    _voice->Stop();
    _voice->Play();
}

void AudioSource::Stop()
{
    NoteInterruption();
    _voice->Stop();
}
void AudioSource::ResetForReuse()
{
    // Stopping first means the setters below find a voice that is no longer playing, so one cut
    // sound is counted once.
    Stop();
    SetClip(nullptr);
    SetLoop(false);
    SetVolume(1.0f);
    SetOutputAudioMixerGroup(AudioMixerGroup::Sounds);
    priority = 128;
    spatialBlend = 0.0f;
    minDistance = 1.0f;
    maxDistance = 500.0f;
    rolloffMode = AudioRolloffMode::Logarithmic;
}

void AudioSource::Pause()
{
    NoteInterruption();
    _voice->Pause();
}
void AudioSource::UnPause() { _voice->UnPause(); }
bool AudioSource::isPlaying() const { return _voice->IsPlaying(); }
bool AudioSource::isPaused() const { return _voice->IsPaused(); }
float AudioSource::time() const { return _voice->Time(); }
void AudioSource::SetTime(float aSeconds)
{
    NoteInterruption();
    _voice->SetTime(aSeconds);
}

float AudioSource::SpatialGain() const
{
    if (spatialBlend <= 0) return 1.0f;
    const AudioListener* listener = AudioListener::Current();
    // Without a listener there is no distance to measure, so the sound keeps its full level.
    if (!listener) return 1.0f;
    const float d = Vector3::Distance(transform().position(), listener->transform().position());
    // The floor keeps the near distance above zero, and the far distance is never less than the
    // near one, so the ranges below stay ordered.
    const float minD = std::max(minDistance, 0.0001f);
    const float maxD = std::max(maxDistance, minD);
    float positioned = 1.0f;
    if (rolloffMode == AudioRolloffMode::Linear) {
        // Falls evenly from near to far: with 1 and 500, a distance of 250.5 gives 0.5. Equal
        // distances would divide by zero, so they become a plain step.
        positioned = maxD > minD ? std::clamp((maxD - d) / (maxD - minD), 0.0f, 1.0f) : (d <= minD ? 1.0f : 0.0f);
    } else {
        // Full level up to the near distance, then near / d: with 1 and a distance of 4 that is
        // 0.25. At the far distance it drops straight to 0.
        positioned = d <= minD ? 1.0f : (d >= maxD ? 0.0f : minD / d);
    }
    const float blend = std::min(spatialBlend, 1.0f);
    // Mixes the unpositioned level 1 with the distance gain: a blend of 0.5 and a gain of 0.25
    // give 0.5 + 0.125 = 0.625.
    return (1.0f - blend) + blend * positioned;
}

float AudioSource::EffectiveGain() const { return _voice->EffectiveGain(); }
