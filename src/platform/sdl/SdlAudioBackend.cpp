/*
 * Plays clips on SDL2_mixer channels while a playhead per voice tracks time by the clock, so
 * timing goes on even when no channel or device is there. The backend, its voices, the samples of
 * loaded clips and the opening thread share one Device, which closes when the last of them lets
 * go. A channel belongs to the voice recorded for it in the Device, and voices check that record
 * before they touch the mixer. The device is opened either at once or on a background thread; in
 * the second case LoadClip, CreateVoice and HasDevice wait until that is over.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "platform/AudioPlayhead.h"
#include "platform/FramePool.h"
#include "platform/Log.h"
#include "platform/null/NullAudioBackend.h"
#include "platform/sdl/SdlLibraries.h"

class SdlVoice;

// The output and the tables that voices share. Voices enter and leave both tables themselves, so
// the raw pointers stay valid as long as each voice's destructor runs.
struct SdlAudioBackend::Device {
    IAudioBackend* owner = nullptr;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Null marks a free channel. An entry can outlast its sound: it stays after a clip runs out
    // until the voice halts or another voice claims the channel.
    std::vector<SdlVoice*> channelOwners;  // by mixer channel
    std::vector<SdlVoice*> voices;
    // Set once the output is open. A device that failed to open stays closed: its voices play silently.
    bool open = false;
    std::string failure;
    // With InstallOpening: kept by the thread that opens it, done once the opening is over either way.
    std::shared_ptr<std::promise<void>> opening;
    // Not valid when the device was opened directly, which is how OpenedDevice knows that there is
    // nothing to wait for.
    std::shared_future<void> opened;
    std::once_flag openingStarted;

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device()
    {
        // A failed Open has already undone its own subsystem start, so only an open device has
        // something to give back, in the reverse order of opening.
        if (!open) return;
        SdlLibraries::Mixer()->HaltChannel(-1);
        SdlLibraries::Mixer()->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the default output; false with the reason in failure.
    bool Open()
    {
        const SdlMixerApi* mix = SdlLibraries::Mixer();
        if (!mix) {
            failure = "no SDL2_mixer";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
            return false;
        }
        if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            failure = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // The output may differ from what was asked for, so the real format is read back; LoadClip
        // computes clip lengths from it.
        mix->QuerySpec(&frequency, &format, &channels);
        const int allocated = mix->AllocateChannels(32);
        channelOwners.assign(static_cast<std::size_t>(std::max(allocated, 0)), nullptr);
        open = true;
        return true;
    }

    // Seconds on a clock that never jumps with the system time. Every playhead call must use this
    // same clock, as positions are differences between its readings.
    static double Now()
    {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }

    int AcquireChannel(SdlVoice* aVoice);
    // Does nothing when the channel has passed to another voice, so a late release cannot free a
    // channel someone else is using.
    void ReleaseChannel(int aChannel, const SdlVoice* aVoice)
    {
        if (aChannel >= 0 && aChannel < static_cast<int>(channelOwners.size()) && channelOwners[aChannel] == aVoice)
            channelOwners[aChannel] = nullptr;
    }
    bool Owns(int aChannel, const SdlVoice* aVoice) const
    {
        return aChannel >= 0 && aChannel < static_cast<int>(channelOwners.size()) && channelOwners[aChannel] == aVoice;
    }
};

// One playing sound. The channel gives the audible part and the playhead the position; a voice
// without a channel still runs, pauses and ends by the playhead alone.
class SdlVoice final : public IAudioVoice {
public:
    FB_FRAME_POOLED

    explicit SdlVoice(std::shared_ptr<SdlAudioBackend::Device> aDevice) : _device(std::move(aDevice))
    {
        _device->voices.push_back(this);
    }
    ~SdlVoice() override
    {
        // The channel must be given up and the voice taken off the list before it goes, or the
        // device would keep pointers to a dead object.
        Halt();
        std::erase(_device->voices, this);
    }

    void SetClip(std::shared_ptr<AudioClip> aClip) override
    {
        // The channel stops before the old clip is released, since dropping the last reference to
        // a clip frees the chunk being mixed.
        Halt();
        _head.Stop();
        _clip = std::move(aClip);
    }
    void SetLoop(bool aLoop) override { _loop = aLoop; }
    void SetVolume(float aVolume) override
    {
        _volume = std::clamp(aVolume, 0.0f, 1.0f);
        ApplyLevel();
    }
    void SetSpatialGain(float aGain) override
    {
        _spatial = std::clamp(aGain, 0.0f, 1.0f);
        ApplyLevel();
    }
    void SetGroup(AudioMixerGroup aGroup) override
    {
        _group = aGroup;
        ApplyLevel();
    }
    AudioMixerGroup group() const { return _group; }

    void Play() override
    {
        Halt();
        _finished = false;
        // The playhead starts before the channel is sought, so each early return below leaves a
        // voice that is silent but keeps time.
        _head.Start(SdlAudioBackend::Device::Now());
        auto* chunk = _clip ? static_cast<Mix_Chunk*>(_clip->BackendData(_device.get())) : nullptr;
        // A clip without samples of this device plays silently for its length.
        if (!chunk) return;
        _channel = _device->AcquireChannel(this);
        if (_channel < 0) return;
        // A mixer channel keeps the volume of its previous user, so the level is set before the
        // first sample is heard.
        ApplyLevel();
        // The mixer takes the number of repeats: -1 loops without end, 0 plays once.
        if (SdlLibraries::Mixer()->PlayChannel(_channel, chunk, _loop ? -1 : 0) < 0) {
            Log::Warning(std::string("Audio clip ") + _clip->name() + " cannot be played: " + SDL_GetError());
            Halt();
            _finished = true;
        }
    }
    void Stop() override
    {
        Halt();
        _head.Stop();
        _finished = false;
    }
    void Pause() override
    {
        // Only a playing voice can pause, so a second call does not disturb the playhead. Channel
        // and playhead are paused together to stay in step.
        if (!IsPlaying()) return;
        if (HasChannel()) SdlLibraries::Mixer()->Pause(_channel);
        _head.Pause(SdlAudioBackend::Device::Now());
    }
    void UnPause() override
    {
        if (!IsPaused()) return;
        if (HasChannel()) SdlLibraries::Mixer()->Resume(_channel);
        _head.Resume(SdlAudioBackend::Device::Now());
    }
    bool IsPlaying() const override
    {
        // A channel that has run dry ends the voice even if the clock has time left; without a
        // channel the playhead's own end decides.
        if (!_head.Running() || _head.Paused() || Finished()) return false;
        return !_head.Ended(SdlAudioBackend::Device::Now(), Length(), _loop);
    }
    bool IsPaused() const override { return _head.Running() && _head.Paused() && !Finished(); }
    float Time() const override
    {
        // Once the channel is done the position is the full length, whatever small difference the
        // clock shows.
        if (_head.Running() && Finished()) return static_cast<float>(Length());
        return static_cast<float>(_head.Position(SdlAudioBackend::Device::Now(), Length(), _loop));
    }
    // The device restarts chunks from their beginning; the position is kept for the game's own bookkeeping.
    void SetTime(float aSeconds) override { _head.Seek(SdlAudioBackend::Device::Now(), std::clamp<double>(aSeconds, 0, Length())); }

    float EffectiveGain() const override
    {
        // The owner is null once the backend is gone; voices that outlive it then compute a gain
        // of zero.
        const float group = _device->owner ? _device->owner->GroupGain(_group) : 0.0f;
        return _volume * _spatial * group;
    }

    void ApplyLevel()
    {
        // Volume 0.5, spatial gain 1 and group level 0.5 give 0.25, which is 32 of the mixer's 128
        // steps. Without a channel nothing is set; Play applies the level later.
        if (HasChannel()) SdlLibraries::Mixer()->Volume(_channel, static_cast<int>(std::lround(EffectiveGain() * MIX_MAX_VOLUME)));
    }
    // Another voice took the channel after this one's clip ran out.
    void LoseChannel()
    {
        _channel = -1;
        _finished = true;
    }
    // The mixer counts a paused channel as playing, so a paused voice keeps its channel and is not
    // displaced.
    bool HoldsBusyChannel() const { return HasChannel() && SdlLibraries::Mixer()->Playing(_channel) != 0; }

private:
    bool HasChannel() const { return _device->Owns(_channel, this); }
    // The device finished a chunk that does not loop.
    bool Finished() const
    {
        if (_finished) return true;
        // A channel number of -1 means that none was obtained, which is not an end. A number this
        // voice no longer owns means its sound ran out and the channel moved on.
        return _channel >= 0 && (!HasChannel() || SdlLibraries::Mixer()->Playing(_channel) == 0);
    }
    void Halt()
    {
        // Ownership is checked first, because halting a channel that has changed hands would cut
        // off another voice. Calling this twice is harmless.
        if (HasChannel()) {
            SdlLibraries::Mixer()->HaltChannel(_channel);
            _device->ReleaseChannel(_channel, this);
        }
        _channel = -1;
    }
    double Length() const { return _clip ? _clip->length() : 0.0; }

    std::shared_ptr<SdlAudioBackend::Device> _device;
    std::shared_ptr<AudioClip> _clip;
    AudioPlayhead _head;
    int _channel = -1;
    bool _finished = false;
    bool _loop = false;
    float _volume = 1.0f;
    float _spatial = 1.0f;
    AudioMixerGroup _group = AudioMixerGroup::Sounds;
};

int SdlAudioBackend::Device::AcquireChannel(SdlVoice* aVoice)
{
    // Returns the channel now recorded for the voice, or -1 when the device is closed or the mixer
    // cannot grow; the voice then plays silently.
    if (!open) return -1;
    const int count = static_cast<int>(channelOwners.size());
    for (int ch = 0; ch < count; ++ch) {
        SdlVoice* holder = channelOwners[ch];
        if (holder && holder->HoldsBusyChannel()) continue;
        // The former holder is told before the entry is overwritten, so it reports itself finished
        // instead of reading the new sound's state as its own.
        if (holder) holder->LoseChannel();
        channelOwners[ch] = aVoice;
        return ch;
    }
    // All busy: the mixer grows rather than cutting a sound off.
    const int grown = SdlLibraries::Mixer()->AllocateChannels(count * 2);
    if (grown <= count) {
        Log::Warning("No free audio channel");
        return -1;
    }
    // With 32 busy channels the mixer grows to 64 and the voice takes channel 32, the first new
    // one.
    channelOwners.resize(static_cast<std::size_t>(grown), nullptr);
    channelOwners[count] = aVoice;
    return count;
}

std::shared_ptr<IAudioBackend> SdlAudioBackend::Open()
{
    auto device = std::make_shared<Device>();
    if (!device->Open()) {
        Log::Warning("Audio device cannot be opened (" + device->failure + "); the game runs without sound");
        return std::make_shared<NullAudioBackend>();
    }
    return std::make_shared<SdlAudioBackend>(std::move(device));
}

bool SdlAudioBackend::Install()
{
    auto backend = Open();
    // Asked before the move, which leaves the local pointer empty.
    const bool opened = backend->HasDevice();
    Audio::UseBackend(std::move(backend));
    return opened;
}

void SdlAudioBackend::InstallOpening()
{
    auto device = std::make_shared<Device>();
    device->opening = std::make_shared<std::promise<void>>();
    device->opened = device->opening->get_future().share();
    Audio::UseBackend(std::make_shared<SdlAudioBackend>(std::move(device)));
}

void SdlAudioBackend::StartOpening()
{
    if (auto* sdl = dynamic_cast<SdlAudioBackend*>(&Audio::Backend())) sdl->BeginOpening();
}

void SdlAudioBackend::BeginOpening() const
{
    // StartOpening and the first call that needs the device can both get here; the flag lets one
    // thread be started. The lambda holds the device, so it survives even if the backend is
    // replaced meanwhile.
    std::call_once(_device->openingStarted, [device = _device] {
        if (!device->opening) return;
        std::thread([device] {
            // Behind what a first frame needs: libraries load one at a time.
            SdlLibraries::AwaitFirstFrameLibraries();
            device->Open();
            // Signalled after success and failure alike, or waiting callers would hang. It also
            // makes the fields written by Open visible to them.
            device->opening->set_value();
            // SDL keeps per-thread state (its error text) for threads it did not make until told they end.
            SDL_TLSCleanup();
        }).detach();
    });
}

const SdlAudioBackend::Device& SdlAudioBackend::OpenedDevice() const
{
    if (_device->opened.valid()) {
        BeginOpening();
        _device->opened.wait();
        // Each later call passes here again, so the flag keeps the warning to one per backend.
        if (!_device->open && !_reported) {
            _reported = true;
            Log::Warning("Audio device cannot be opened (" + _device->failure + "); the game runs without sound");
        }
    }
    return *_device;
}

void SdlAudioBackend::LeaveOpenForExit()
{
    auto* sdl = dynamic_cast<SdlAudioBackend*>(&Audio::Backend());
    // OpenedDevice waits out an opening in progress, so the device is either fully open here or
    // left alone.
    if (!sdl || !sdl->OpenedDevice().open) return;
    SdlLibraries::Mixer()->HaltChannel(-1);
    // Held until the process ends: the device's destructor (which joins the audio thread) never runs.
    static auto* kept = new std::shared_ptr<Device>(sdl->_device);
    (void)kept;
}

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<Device> aDevice) : _device(std::move(aDevice)) { _device->owner = this; }

SdlAudioBackend::~SdlAudioBackend() { _device->owner = nullptr; }

bool SdlAudioBackend::HasDevice() const { return OpenedDevice().open; }

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(const std::string& aPath)
{
    // Without an output the clip is read for its length alone, as the null backend reads it.
    if (!OpenedDevice().open) return NullAudioBackend().LoadClip(aPath);
    Mix_Chunk* chunk = SdlLibraries::Mixer()->LoadWAV(aPath.c_str());
    if (!chunk) {
        Log::Warning("Audio clip " + aPath + " cannot be loaded: " + SDL_GetError());
        return nullptr;
    }
    // A frame is one sample for each channel: 16-bit stereo makes 4 bytes, so 176400 bytes are
    // 44100 frames, or one second at 44100 Hz. The lower bounds keep the division from meeting
    // zero.
    const int frameBytes = std::max(1, (SDL_AUDIO_BITSIZE(_device->format) / 8) * std::max(_device->channels, 1));
    const long long frames = static_cast<long long>(chunk->alen) / frameBytes;
    const float length = _device->frequency > 0 ? static_cast<float>(static_cast<double>(frames) / _device->frequency) : 0.0f;
    // The chunk keeps the device open until it is freed.
    std::shared_ptr<void> data(chunk, [device = _device](void* aChunk) { SdlLibraries::Mixer()->FreeChunk(static_cast<Mix_Chunk*>(aChunk)); });
    return std::make_shared<AudioClip>(std::filesystem::path(aPath).stem().string(), length,
                                       AudioClip::Format{_device->frequency, _device->channels, frames}, std::move(data),
                                       _device.get());
}

std::unique_ptr<IAudioVoice> SdlAudioBackend::CreateVoice()
{
    OpenedDevice();
    return std::make_unique<SdlVoice>(_device);
}

int SdlAudioBackend::BusyChannelCount() const
{
    // Counts through the voices and does not wait for the device: before it is there no voice
    // exists and the result is 0.
    return static_cast<int>(std::count_if(_device->voices.begin(), _device->voices.end(),
                                          [](const SdlVoice* v) { return v->HoldsBusyChannel(); }));
}

void SdlAudioBackend::OnGroupLevelChanged(AudioMixerGroup aGroup)
{
    // Voices exist only once the device is there (CreateVoice waits for it).
    for (SdlVoice* v : _device->voices)
        if (v->group() == aGroup) v->ApplyLevel();
}
