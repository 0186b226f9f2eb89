/*
 * Voices here are bookkeeping over a clock: each holds a playhead, and its position and end are
 * worked out when asked, with no update step. The backend and its voices share one Core, which
 * holds the clock, the list of live voices and a pointer back to the backend. Voices add and
 * remove themselves from that list, and the backend's counters walk it. Shared ownership keeps the
 * Core alive for voices that outlive the backend.
 */
#include "platform/null/NullAudioBackend.h"

#include <algorithm>
#include <filesystem>

#include "platform/AudioPlayhead.h"
#include "platform/FramePool.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/WavInfo.h"

class NullVoice;

struct NullAudioBackend::Core {
    // Not owned; null once the backend is gone.
    IAudioBackend* owner = nullptr;
    Clock clock;
    // Not owned: the destructor of a voice takes its pointer out.
    std::vector<NullVoice*> voices;
    double Now() const { return clock ? clock() : static_cast<double>(Time::unscaledTime()); }
};

class NullVoice final : public IAudioVoice {
public:
    FB_FRAME_POOLED

    explicit NullVoice(std::shared_ptr<NullAudioBackend::Core> aCore) : _core(std::move(aCore))
    {
        // The invariant is voices[_slot] == this, which lets the destructor find its entry without
        // a search.
        _slot = _core->voices.size();
        _core->voices.push_back(this);
    }
    // The list is only counted, so the last voice takes the leaver's place: a battle's thousands of short
    // sounds each leave in constant time.
    ~NullVoice() override
    {
        std::vector<NullVoice*>& voices = _core->voices;
        NullVoice* last = voices.back();
        // With three voices, when slot 0 leaves, the voice from slot 2 moves to slot 0. When the
        // leaver is itself last, both writes change nothing and the pop removes it.
        voices[_slot] = last;
        last->_slot = _slot;
        voices.pop_back();
    }

    void SetClip(std::shared_ptr<AudioClip> aClip) override
    {
        // Stopped first, so a position counted in the old clip is not measured against the new
        // one's length.
        _head.Stop();
        _clip = std::move(aClip);
    }
    void SetLoop(bool aLoop) override
    {
        // Keep the position continuous across the switch.
        const double now = _core->Now();
        // Read under the old loop mode, before _loop changes. A looping 10 s clip started 23 s ago
        // stands at 3 s, but without looping 23 s would lie past its end.
        const double at = _head.Position(now, Length(), _loop);
        const bool ended = _head.Ended(now, Length(), _loop);
        _loop = aLoop;
        // A stopped or finished voice is not moved, so turning looping on does not seek it back
        // into the clip.
        if (_head.Running() && !ended) _head.Seek(now, at);
    }
    void SetVolume(float aVolume) override { _volume = std::clamp(aVolume, 0.0f, 1.0f); }
    void SetSpatialGain(float aGain) override { _spatial = std::clamp(aGain, 0.0f, 1.0f); }
    void SetGroup(AudioMixerGroup aGroup) override { _group = aGroup; }

    void Play() override { _head.Start(_core->Now()); }
    void Stop() override { _head.Stop(); }
    void Pause() override { _head.Pause(_core->Now()); }
    void UnPause() override { _head.Resume(_core->Now()); }
    bool IsPlaying() const override
    {
        // A voice whose clip has run out reports false here without anyone calling Stop.
        return _head.Running() && !_head.Paused() && !_head.Ended(_core->Now(), Length(), _loop);
    }
    bool IsPaused() const override { return _head.Running() && _head.Paused(); }
    float Time() const override { return static_cast<float>(_head.Position(_core->Now(), Length(), _loop)); }
    // Without a clip the length is 0, so any time becomes 0.
    void SetTime(float aSeconds) override { _head.Seek(_core->Now(), std::clamp<double>(aSeconds, 0, Length())); }

    float EffectiveGain() const override
    {
        // A voice that has outlived its backend has no group gain to ask for and counts as silent.
        const float group = _core->owner ? _core->owner->GroupGain(_group) : 0.0f;
        return _volume * _spatial * group;
    }

private:
    double Length() const { return _clip ? _clip->length() : 0.0; }

    std::shared_ptr<NullAudioBackend::Core> _core;
    std::size_t _slot = 0;
    std::shared_ptr<AudioClip> _clip;
    AudioPlayhead _head;
    bool _loop = false;
    float _volume = 1.0f;
    float _spatial = 1.0f;
    AudioMixerGroup _group = AudioMixerGroup::Sounds;
};

NullAudioBackend::NullAudioBackend(Clock aClock) : _core(std::make_shared<Core>())
{
    _core->owner = this;
    _core->clock = std::move(aClock);
}

// Voices may still hold the Core, so the pointer back must not dangle.
NullAudioBackend::~NullAudioBackend() { _core->owner = nullptr; }

std::shared_ptr<AudioClip> NullAudioBackend::LoadClip(const std::string& aPath)
{
    std::string why;
    const auto info = WavInfo::Read(aPath, &why);
    if (!info) {
        // A file that can't be read costs a warning and a null clip, not an exception; callers
        // must expect null.
        Log::Warning("Audio clip " + aPath + " " + why);
        return nullptr;
    }
    AudioClip::Format format{info->frequency, info->channels, info->Frames()};
    // The clip is named after the file without folder or extension: "music/theme.wav" becomes
    // "theme".
    return std::make_shared<AudioClip>(std::filesystem::path(aPath).stem().string(), info->Length(), format);
}

std::unique_ptr<IAudioVoice> NullAudioBackend::CreateVoice() { return std::make_unique<NullVoice>(_core); }

int NullAudioBackend::VoiceCount() const { return static_cast<int>(_core->voices.size()); }

int NullAudioBackend::PlayingVoiceCount() const
{
    return static_cast<int>(std::count_if(_core->voices.begin(), _core->voices.end(),
                                          [](const NullVoice* v) { return v->IsPlaying(); }));
}

int NullAudioBackend::AudibleVoiceCount() const
{
    // Paused, ended and zero-gain voices are left out.
    return static_cast<int>(std::count_if(_core->voices.begin(), _core->voices.end(),
                                          [](const NullVoice* v) { return v->IsPlaying() && v->EffectiveGain() > 0; }));
}
