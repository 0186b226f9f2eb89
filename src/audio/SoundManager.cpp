/*
 * Plays sounds and music through audio sources and keeps them in one table by id. A play by name
 * or reference finds the library that lists the clip, requests it and starts a source when the
 * clip arrives. Sounds reuse idle sources, while a new music track first stops the routines of the
 * former one and fades it out. Each play also drops ended entries, found through a heap of due
 * times or, when those may be out of date, by a sweep of the whole table. Fades and waits are
 * coroutines on real time.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "persistence/SaveBoxLoader.h"
#include "platform/ActiveSceneEvents.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Text.h"

namespace {

// NaN is caught first, since comparisons with it are false and std::clamp would pass it on.
float Clamp01(float aValue) { return std::isnan(aValue) ? 0.0f : std::clamp(aValue, 0.0f, 1.0f); }

// Audio runs on real time: a paused game (time scale 0 under the settings screen) keeps its fades going.
float FrameTime() { return Time::unscaledDeltaTime(); }

// Seconds from the play position to the end of the clip: 0.8 for a 3 second clip at 2.2. Without a
// clip the length counts as 0, so whoever waits for the end stops waiting.
float Remaining(const AudioSource& aSource)
{
    const auto& clip = aSource.clip();
    return (clip ? clip->length() : 0.0f) - aSource.time();
}

} // namespace

void SoundManager::DeclareFields(Fields& aFields)
{
    aFields.Authored("soundMixerGroup", soundMixerGroup)
        .Authored("musicMixerGroup", musicMixerGroup)
        .Authored("fadeMusicDuration", fadeMusicDuration)
        .Authored("fadedVolumeRatio", fadedVolumeRatio)
        .Authored("audioLibraries", audioLibraries)
        .Authored("dontDestroyOnLoad", dontDestroyOnLoad);
}

void SoundManager::Awake()
{
    // Sounds and music hang under separate objects, and SmartDestroy tells from the host how to
    // dispose of a source.
    _sounds = Ref<SceneObject>(&SceneObject::Create("Sounds", &gameObject()));
    _musics = Ref<SceneObject>(&SceneObject::Create("Musics", &gameObject()));
    _subEventActiveSceneChanged =
        ActiveSceneEvents::EventActiveSceneChanged().Connect(this, &SoundManager::OnActiveSceneChanged);
    // InitMixer yields until the end of the frame before it touches the mixer, so it applies the
    // saved settings taken over below. It is needed even so: the setters return early when the
    // saved value equals the current one and then set no level.
    StartManaged(InitMixer());
    const SaveBox box = SaveBoxLoader::Load();
    SetSoundEnabled(box.enableSounds);
    SetMusicEnabled(box.enableMusic);
}

void SoundManager::OnDestroy() { _subEventActiveSceneChanged.Reset(); }

// ---- settings ---------------------------------------------------------------------------------------

void SoundManager::ApplySoundLevel()
{
    // Settings are linear while the mixer takes decibels. "Off" uses MIN_VOLUME rather than 0,
    // because the logarithm of 0 is not finite.
    audioMixer.SetFloat(SOUND_VOLUME_EXPOSED_NAME, Audio::LinearToDecibels(SoundEnabled() ? SoundVolume() : MIN_VOLUME));
}

void SoundManager::ApplyMusicLevel()
{
    audioMixer.SetFloat(MUSIC_VOLUME_EXPOSED_NAME, Audio::LinearToDecibels(MusicEnabled() ? MusicVolume() : MIN_VOLUME));
}

void SoundManager::SetSoundEnabled(bool aValue)
{
    if (aValue == SoundEnabled()) return;
    // Worked out from aValue, because SoundEnabled() still gives the old state here and
    // ApplySoundLevel would use that.
    audioMixer.SetFloat(SOUND_VOLUME_EXPOSED_NAME, Audio::LinearToDecibels(aValue ? SoundVolume() : MIN_VOLUME));
    soundEnabled.SetValue(aValue);
}

void SoundManager::SetMusicEnabled(bool aValue)
{
    if (aValue == MusicEnabled()) return;
    const float level = MusicVolume();
    for (auto& [id, entry] : _sourceMedia) {
        if (!entry.IsMusic) continue;
        // Music sources are silenced one by one as well. When switched on again, each returns to
        // its own share: 0.8 requested at a music volume of 0.5 gives 0.4.
        if (AudioSource* s = entry.Source.Get()) s->SetVolume(aValue ? entry.RequestedVolume * level : 0.0f);
    }
    audioMixer.SetFloat(MUSIC_VOLUME_EXPOSED_NAME, Audio::LinearToDecibels(aValue ? level : MIN_VOLUME));
    musicEnabled.SetValue(aValue);
}

void SoundManager::SetSoundVolume(float aValue)
{
    soundVolume.SetValue(std::max(Clamp01(aValue), MIN_VOLUME));
    // While sounds are off only the value is stored; SetSoundEnabled applies it when they come
    // back on.
    if (SoundEnabled()) ApplySoundLevel();
}

void SoundManager::SetMusicVolume(float aValue)
{
    musicVolume.SetValue(std::max(Clamp01(aValue), MIN_VOLUME));
    if (MusicEnabled()) ApplyMusicLevel();
}

// ---- look-ups ---------------------------------------------------------------------------------------

AudioLibrary* SoundManager::FindLibraryBySound(std::string_view aName) const
{
    // An empty name means no sound and gives null without a warning. The libraries are asked in
    // order, so the first one listing the name wins, and empty slots are passed over.
    if (aName.empty()) return nullptr;
    for (AudioLibrary* lib : audioLibraries)
        if (lib && lib->ContainSoundName(aName)) return lib;
    Log::Warning("Can't find clip " + std::string(aName) + " in audio libraries");
    return nullptr;
}

AudioLibrary* SoundManager::FindLibraryByMusic(std::string_view aName) const
{
    if (aName.empty()) return nullptr;
    for (AudioLibrary* lib : audioLibraries)
        if (lib && lib->ContainMusic(aName)) return lib;
    Log::Warning("Can't find clip " + std::string(aName) + " in audio libraries");
    return nullptr;
}

AudioLibrary* SoundManager::FindLibraryByReference(const AssetReference& aReference) const
{
    if (aReference.guid.empty()) return nullptr;
    for (AudioLibrary* lib : audioLibraries)
        if (lib && lib->ContainSoundReference(aReference)) return lib;
    Log::Warning("Can't find clip " + aReference.guid + " in audio libraries");
    return nullptr;
}

AudioSourceData* SoundManager::CurrentMusic()
{
    // A track that is fading out stays in the table until its fade ends, so _stoppingMusic is what
    // sets it apart from the current one. The result points into the table and must not be used
    // after its entry is erased.
    for (auto& [id, entry] : _sourceMedia)
        if (entry.IsMusic && !_stoppingMusic.contains(id)) return &entry;
    return nullptr;
}

// ---- sounds -----------------------------------------------------------------------------------------

SoundManager::SourceTable::iterator SoundManager::AddEntry(int aId, AudioSourceData aData)
{
    // Ids come from a counter that only goes up, so a new entry belongs at the end and the hint
    // saves the search.
    auto it = _sourceMedia.emplace_hint(_sourceMedia.end(), aId, AudioSourceData{});
    it->second = std::move(aData);
    return it;
}

SoundManager::SourceTable::iterator SoundManager::FindEntry(int aId)
{
    // A play looks up the entry it has just added, which is the last one, so that is tried before
    // a full search.
    if (!_sourceMedia.empty())
        if (auto last = std::prev(_sourceMedia.end()); last->first == aId) return last;
    return _sourceMedia.find(aId);
}

int SoundManager::PlayAudioClip(std::string_view aClipName, float aVolumeProportion, bool aFadeMusic)
{
    return PlaySoundByName(aClipName, false, aVolumeProportion, aFadeMusic);
}

int SoundManager::PlayAudioClipLoop(std::string_view aClipName, float aVolumeProportion, bool aFadeMusic)
{
    return PlaySoundByName(aClipName, true, aVolumeProportion, aFadeMusic);
}

int SoundManager::PlayAudioClip(const AssetReference& aClipReference, float aVolumeProportion, bool aFadeMusic)
{
    return PlaySoundByReference(aClipReference, false, aVolumeProportion, aFadeMusic, Vector3::zero, DEFAULT_MAX_DISTANCE);
}

int SoundManager::PlayAudioClipLoop(const AssetReference& aClipReference, float aVolumeProportion, bool aFadeMusic)
{
    return PlaySoundByReference(aClipReference, true, aVolumeProportion, aFadeMusic, Vector3::zero, DEFAULT_MAX_DISTANCE);
}

int SoundManager::PlayAudioClip(const AssetReference& aClipReference, Vector3 aPosition, float aMaxDistance)
{
    return PlaySoundByReference(aClipReference, false, 1.0f, false, aPosition, aMaxDistance);
}

int SoundManager::PlayAudioClipLoop(const AssetReference& aClipReference, Vector3 aPosition, float aMaxDistance)
{
    return PlaySoundByReference(aClipReference, true, 1.0f, false, aPosition, aMaxDistance);
}

int SoundManager::PlaySoundByName(std::string_view aClipName, bool aLooped, float aVolumeProportion, bool aFadeMusic)
{
    AudioLibrary* library = FindLibraryBySound(aClipName);
    if (!library) return -1;
    const int id = ++_audioCodeIndex;
    // The entry goes in before the clip is there, with an empty source. The caller gets a usable
    // id at once, and stopping that id during the load removes the entry, which tells the callback
    // below not to play.
    AddEntry(id, AudioSourceData{id, {}, {}, false, aVolumeProportion, false, false});
    // A clip loaded already plays now, as the request below would answer inside the call.
    if (const std::shared_ptr<AudioClip>* pooled = library->PooledClip(aClipName)) {
        PlayAudioClip(*pooled, aLooped, aVolumeProportion, aFadeMusic, id, Vector3::zero, DEFAULT_MAX_DISTANCE);
        // ReleaseEnded needs the name to release the clip in its library, and IsMusicClipPlaying
        // compares it.
        if (auto it = FindEntry(id); it != _sourceMedia.end()) it->second.AudioClipName = aClipName;
        return id;
    }
    // The view may not outlive this call, so the callback keeps a copy of the name. It also holds
    // a Ref in place of this, as the manager may be gone when the load ends.
    const std::string name(aClipName);
    Ref<SoundManager> self(this);
    library->GetSoundClip(name, [self, id, name, aLooped, aVolumeProportion, aFadeMusic](std::shared_ptr<AudioClip> aClip) {
        SoundManager* manager = self.Get();
        if (!manager || !manager->_sourceMedia.contains(id)) return;  // stopped while the clip loaded
        manager->PlayAudioClip(std::move(aClip), aLooped, aVolumeProportion, aFadeMusic, id, Vector3::zero,
                               DEFAULT_MAX_DISTANCE);
        if (auto it = manager->_sourceMedia.find(id); it != manager->_sourceMedia.end()) it->second.AudioClipName = name;
    });
    return id;
}

int SoundManager::PlaySoundByReference(const AssetReference& aClipReference, bool aLooped, float aVolumeProportion,
                                       bool aFadeMusic, Vector3 aPosition, float aMaxDistance)
{
    AudioLibrary* library = FindLibraryByReference(aClipReference);
    if (!library) return -1;
    const int id = ++_audioCodeIndex;
    AddEntry(id, AudioSourceData{id, {}, {}, false, aVolumeProportion, false, false});
    Ref<SoundManager> self(this);
    library->GetSoundClip(aClipReference, [self, id, aLooped, aVolumeProportion, aFadeMusic, aPosition,
                                           aMaxDistance](std::shared_ptr<AudioClip> aClip) {
        SoundManager* manager = self.Get();
        if (!manager || !manager->_sourceMedia.contains(id)) return;
        // A reference carries a key and no name, so the entry takes the clip's own name. It is
        // read here because the next line moves the clip away.
        const std::string name = aClip ? aClip->name() : std::string();
        manager->PlayAudioClip(std::move(aClip), aLooped, aVolumeProportion, aFadeMusic, id, aPosition, aMaxDistance);
        if (auto it = manager->_sourceMedia.find(id); it != manager->_sourceMedia.end()) it->second.AudioClipName = name;
    });
    return id;
}

// Last step of the plays by name and by reference. Given -1 it adds an entry of its own; given an
// id it fills the entry made earlier, and gives up with -1 if that one has gone.
int SoundManager::PlayAudioClip(std::shared_ptr<AudioClip> aClip, bool aLooped, float aVolumeProportion, bool aFadeMusic,
                                int aAudioCodeIndex, Vector3 aPosition, float aMaxDistance)
{
    const float volume = Clamp01(aVolumeProportion);
    // Runs before a source is taken, so this sound can reuse the source of one that has just
    // ended.
    ScanForEndedSources();
    // Only a sound longer than the fade lowers the music: with a fade of 0.5 seconds, a 0.3 second
    // click leaves it alone.
    if (aFadeMusic && aClip && aClip->length() > fadeMusicDuration) {
        // An earlier lowering is stopped first, or two routines would write the same mixer level
        // each frame.
        if (_musicDucking) StopRoutine(_musicDucking);
        _musicDucking = StartManaged(FadeMusicOnSeconds(aClip->length()));
    }
    SceneObject* host = _sounds.Get();
    if (!host) return -1;
    // The zero vector stands for "no position": such a sound plays flat, from a source on the
    // shared object.
    const bool positioned = aPosition != Vector3::zero;
    if (positioned) {
        // The position belongs to the object, so a placed sound gets one of its own, which
        // SmartDestroy later removes whole.
        host = &SceneObject::Create("GameObject", host);
        host->transform().SetPosition(aPosition);
    }
    AudioSource& source = positioned ? host->AddComponent<AudioSource>() : TakeSoundSource(*host);
    source.SetOutputAudioMixerGroup(soundMixerGroup);
    source.SetClip(std::move(aClip));
    source.SetLoop(aLooped);
    source.spatialBlend = positioned ? 1.0f : 0.0f;
    source.minDistance = positioned ? 3.0f : 0.06f;
    if (positioned) {
        source.maxDistance = aMaxDistance;
        source.rolloffMode = AudioRolloffMode::Linear;
    }

    int id = aAudioCodeIndex;
    if (aAudioCodeIndex == -1) {
        id = ++_audioCodeIndex;
        AddEntry(id, AudioSourceData{id, {}, Ref<AudioSource>(&source), false, volume, false, false});
    } else {
        auto it = FindEntry(aAudioCodeIndex);
        if (it == _sourceMedia.end()) {
            // The source taken above is given back, since no entry would own it.
            SmartDestroy(Ref<AudioSource>(&source));
            return -1;
        }
        it->second.Source = Ref<AudioSource>(&source);
    }
    // A proportion of 0.5 at a sound volume of 0.8 gives 0.4. With sounds off the source still
    // runs, silently, so its entry ends in the normal way.
    source.SetVolume(SoundEnabled() ? volume * SoundVolume() : 0.0f);
    source.Play();
    // Must follow Play(), as WatchForEnd takes a source that is not playing for one that has
    // already ended.
    WatchForEnd(id, source, Time::unscaledTime());
    return id;
}

// ---- music ------------------------------------------------------------------------------------------

int SoundManager::PlayMusicClip(std::string_view aClipName, float aFadeDuration, bool aLoop, float aVolumeProportion)
{
    return PlayMusicByName(aClipName, MusicStart::Fade, aFadeDuration, aLoop, aVolumeProportion);
}

int SoundManager::PlayMusicClip(std::shared_ptr<AudioClip> aClip, float aFadeDuration, bool aLoop, float aVolumeProportion)
{
    // A clip handed in directly comes without a library name. The entry's name stays empty, so
    // IsMusicClipPlaying does not find the track by its clip's name.
    return StartMusicWithFade(std::move(aClip), aFadeDuration, aLoop, aVolumeProportion, {});
}

int SoundManager::PlayMusicClipWithMix(std::string_view aClipName, float aMixDuration, bool aLoop, float aVolumeProportion)
{
    return PlayMusicByName(aClipName, MusicStart::Mix, aMixDuration, aLoop, aVolumeProportion);
}

int SoundManager::PlayMusicClipWithMix(std::shared_ptr<AudioClip> aClip, float aMixDuration, bool aLoop,
                                       float aVolumeProportion)
{
    return StartMusicWithMix(std::move(aClip), aMixDuration, aLoop, aVolumeProportion, {});
}

int SoundManager::PlayMusicClipAfterCurrent(std::string_view aClipName, float aFadeDuration, bool aLoop,
                                            float aVolumeProportion)
{
    return PlayMusicByName(aClipName, MusicStart::AfterCurrent, aFadeDuration, aLoop, aVolumeProportion);
}

void SoundManager::PlayMusicClipAfterCurrent(std::shared_ptr<AudioClip> aClip, float aFadeDuration, bool aLoop,
                                             float aVolumeProportion)
{
    QueueAfterCurrent(std::move(aClip), aFadeDuration, aLoop, aVolumeProportion, {}, false);
}

int SoundManager::PlayMusicClipAfterCurrentWithMix(std::string_view aClipName, float aMixDuration, bool aLoop,
                                                   float aVolumeProportion)
{
    return PlayMusicByName(aClipName, MusicStart::AfterCurrentWithMix, aMixDuration, aLoop, aVolumeProportion);
}

void SoundManager::PlayMusicClipAfterCurrentWithMix(std::shared_ptr<AudioClip> aClip, float aMixDuration, bool aLoop,
                                                    float aVolumeProportion)
{
    QueueAfterCurrent(std::move(aClip), aMixDuration, aLoop, aVolumeProportion, {}, true);
}

int SoundManager::PlayMusicByName(std::string_view aClipName, MusicStart aHow, float aDuration, bool aLoop,
                                  float aVolumeProportion)
{
    AudioLibrary* library = FindLibraryByMusic(aClipName);
    if (!library) return -1;
    // Taken before the request: a pooled clip starts its track inside the request.
    const int expected = _audioCodeIndex + 1;
    const std::string name(aClipName);
    Ref<SoundManager> self(this);
    library->GetMusicClip(name, [self, aHow, aDuration, aLoop, aVolumeProportion, name](std::shared_ptr<AudioClip> aClip) {
        if (SoundManager* manager = self.Get()) manager->StartMusicAs(aHow, std::move(aClip), aDuration, aLoop, aVolumeProportion, name);
    });
    return expected;
}

void SoundManager::StartMusicAs(MusicStart aHow, std::shared_ptr<AudioClip> aClip, float aDuration, bool aLoop,
                                float aVolumeProportion, const std::string& aName)
{
    // The two "after current" ways come through here a second time, as Fade or Mix, when the
    // queued track is due.
    switch (aHow) {
    case MusicStart::Fade: StartMusicWithFade(std::move(aClip), aDuration, aLoop, aVolumeProportion, aName); break;
    case MusicStart::Mix: StartMusicWithMix(std::move(aClip), aDuration, aLoop, aVolumeProportion, aName); break;
    case MusicStart::AfterCurrent: QueueAfterCurrent(std::move(aClip), aDuration, aLoop, aVolumeProportion, aName, false); break;
    case MusicStart::AfterCurrentWithMix:
        QueueAfterCurrent(std::move(aClip), aDuration, aLoop, aVolumeProportion, aName, true);
        break;
    }
}

// First half of every music start: clears the way, then makes the source and its entry, but leaves
// playing to the caller. aStopped tells whether a current track was stopped, and aTarget is the
// volume the source should reach. If null is returned, aId and aTarget are unchanged.
AudioSource* SoundManager::AddMusicEntry(std::shared_ptr<AudioClip> aClip, float aDuration, bool aLoop, float aVolume,
                                         const std::string& aName, bool& aStopped, int& aId, float& aTarget)
{
    // Goes first: a delayed start, a queued track or a fade-in left from the former music would
    // otherwise go on and interfere with this one.
    StopManagedRoutines();
    aStopped = StopPlayMusic(aDuration);
    ScanForEndedSources();
    SceneObject* host = _musics.Get();
    if (!host) return nullptr;
    AudioSource& source = host->AddComponent<AudioSource>();
    source.SetOutputAudioMixerGroup(musicMixerGroup);
    source.SetClip(std::move(aClip));
    source.SetLoop(aLoop);
    source.priority = 0;
    source.spatialBlend = 0.0f;
    source.minDistance = 0.06f;
    aId = ++_audioCodeIndex;
    AddEntry(aId, AudioSourceData{aId, aName, Ref<AudioSource>(&source), true, aVolume, false, false});
    // Not started yet, or held for its delayed start: the next sweep looks at the whole table.
    _sweepWholeTable = true;
    // A proportion of 0.5 at a music volume of 0.6 gives 0.3. With music off the target is 0, so
    // the track runs silently.
    aTarget = MusicEnabled() ? aVolume * MusicVolume() : 0.0f;
    return &source;
}

int SoundManager::StartMusicWithFade(std::shared_ptr<AudioClip> aClip, float aFadeDuration, bool aLoop,
                                     float aVolumeProportion, const std::string& aName)
{
    const float volume = Clamp01(aVolumeProportion);
    // Negative and NaN durations become 0, which means a start at full target volume without a
    // fade.
    const float fade = aFadeDuration > 0 ? aFadeDuration : 0.0f;
    bool stopped = false;
    int id = -1;
    float target = 0;
    AudioSource* source = AddMusicEntry(std::move(aClip), fade, aLoop, volume, aName, stopped, id, target);
    if (!source) return -1;
    Ref<AudioSource> handle(source);
    if (fade == 0) {
        source->SetVolume(target);
        source->Play();
        StartManaged(WaitForPlayFinished(handle, 0, {}));
    } else {
        source->SetVolume(0);
        // Keeps the scans from taking the source, not playing yet, for one that has ended.
        // DelayedFadeIn clears the mark.
        _sourceMedia[id].WaitingToStart = true;
        // The new track waits until the old one has faded out. With a fade of 0.5 seconds the
        // change takes 0.5 out plus 0.5 in, 1 second in all; with no track to stop, the delay is
        // 0.
        StartManaged(DelayedFadeIn(id, handle, stopped ? fade : 0.0f, fade, target));
    }
    return id;
}

int SoundManager::StartMusicWithMix(std::shared_ptr<AudioClip> aClip, float aMixDuration, bool aLoop,
                                    float aVolumeProportion, const std::string& aName)
{
    const float volume = Clamp01(aVolumeProportion);
    const float mix = aMixDuration > 0 ? aMixDuration : 0.0f;
    bool stopped = false;
    int id = -1;
    float target = 0;
    AudioSource* source = AddMusicEntry(std::move(aClip), mix, aLoop, volume, aName, stopped, id, target);
    if (!source) return -1;
    // Unlike the fade above there is no delay: the new track plays at once and rises while the old
    // one falls over the same time. Without a mix time it begins at its target.
    source->SetVolume(mix == 0 ? target : 0.0f);
    source->Play();
    if (mix > 0) StartManaged(DoFade(Ref<AudioSource>(source), mix, target, {}));
    return id;
}

void SoundManager::QueueAfterCurrent(std::shared_ptr<AudioClip> aClip, float aDuration, bool aLoop,
                                     float aVolumeProportion, const std::string& aName, bool aWithMix)
{
    AudioSourceData* current = CurrentMusic();
    // With nothing to wait for, the track starts now.
    if (!current) {
        StartMusicAs(aWithMix ? MusicStart::Mix : MusicStart::Fade, std::move(aClip), aDuration, aLoop, aVolumeProportion, aName);
        return;
    }
    // Only one track can be queued; a newer request takes the place of the waiting one.
    if (_nextTrackWait) StopRoutine(_nextTrackWait);
    Ref<SoundManager> self(this);
    // The next track starts this long before the current one ends, leaving room for the fade-out.
    // A 60 second track with a lead of 2 is followed at the first check that finds no more than 2
    // seconds left.
    const float lead = aDuration > 0 ? aDuration : 0.0f;
    _nextTrackWait = StartManaged(WaitForPlayFinished(current->Source, lead, [self, aClip, aDuration, aLoop, aVolumeProportion, aName, aWithMix] {
        if (SoundManager* manager = self.Get())
            manager->StartMusicAs(aWithMix ? MusicStart::Mix : MusicStart::Fade, aClip, aDuration, aLoop, aVolumeProportion, aName);
    }));
}

bool SoundManager::StopPlayMusic(float aFadeDuration)
{
    AudioSourceData* current = CurrentMusic();
    if (!current) return false;
    // Id and source are copied out, because current points into the table and is invalid once its
    // entry is erased.
    const int id = current->AudioId;
    const Ref<AudioSource> source = current->Source;
    if (aFadeDuration != 0) {
        // Marks the track as on its way out, so CurrentMusic passes over it although its entry
        // stays until the fade is done.
        _stoppingMusic.insert(id);
        Ref<SoundManager> self(this);
        // Not a managed routine: the next music start stops those, and the fade would be cut off
        // before it could remove the entry and the source.
        StartRoutine(DoFade(source, aFadeDuration, 0.0f, [self, id, source] {
            SoundManager* manager = self.Get();
            if (!manager) return;
            manager->_stoppingMusic.erase(id);
            manager->_sourceMedia.erase(id);
            manager->SmartDestroy(source);
        }));
    } else {
        _sourceMedia.erase(id);
        SmartDestroy(source);
    }
    return true;
}

// ---- control and queries ----------------------------------------------------------------------------

void SoundManager::PausePlayingClip(int aAudioClipId)
{
    auto it = _sourceMedia.find(aAudioClipId);
    if (it == _sourceMedia.end()) return;
    AudioSource* source = it->second.Source.Get();
    if (!source) return;
    source->Pause();
    // The scans skip a paused entry, whose silent source would otherwise pass for an ended one.
    it->second.OnPause = true;
}

void SoundManager::ResumeClipIfInPause(int aAudioClipId)
{
    auto it = _sourceMedia.find(aAudioClipId);
    if (it == _sourceMedia.end()) return;
    AudioSource* source = it->second.Source.Get();
    if (!source) return;
    source->UnPause();
    it->second.OnPause = false;
    // The pause has moved the end of the clip, and a watch that came due meanwhile was dropped.
    // The sweep gives the entry a new one.
    _sweepWholeTable = true;
}

void SoundManager::StopPlayingClip(int aAudioId, float aFadeDuration)
{
    auto it = _sourceMedia.find(aAudioId);
    if (it == _sourceMedia.end()) {
        Log::Warning(Format("StopPlayingClip audioId {0} not found", aAudioId));
        return;
    }
    const Ref<AudioSource> source = it->second.Source;
    // The entry goes at once, even when a fade follows. From here on the id is unknown, and the
    // fade routine alone looks after the source.
    _sourceMedia.erase(it);
    StopSource(source, aFadeDuration);
}

void SoundManager::StopPlayingClip(std::string_view aClipName, float aFadeDuration)
{
    // Ids are gathered first, since erasing an entry inside the range loop would invalidate its
    // iterator.
    std::vector<int> matching;
    for (const auto& [id, entry] : _sourceMedia) {
        const AudioSource* s = entry.Source.Get();
        // Compares the clip's own name, not the name under which a library lists it. Entries still
        // waiting for their clip have no source and are passed over.
        if (s && s->clip() && s->clip()->name() == aClipName) matching.push_back(id);
    }
    for (int id : matching) {
        const Ref<AudioSource> source = _sourceMedia[id].Source;
        _sourceMedia.erase(id);
        StopSource(source, aFadeDuration);
    }
}

void SoundManager::StopPlayingClip(const std::shared_ptr<AudioClip>& aClip, float aFadeDuration)
{
    if (!aClip) return;
    std::vector<int> matching;
    for (const auto& [id, entry] : _sourceMedia) {
        const AudioSource* s = entry.Source.Get();
        if (s && s->clip() == aClip) matching.push_back(id);
    }
    for (int id : matching) {
        const Ref<AudioSource> source = _sourceMedia[id].Source;
        _sourceMedia.erase(id);
        StopSource(source, aFadeDuration);
    }
}

void SoundManager::StopPlayAllSounds(float aFadeDuration)
{
    std::vector<int> ids;
    // Entries whose clip is still loading are included, so those sounds do not start later.
    for (const auto& [id, entry] : _sourceMedia)
        if (!entry.IsMusic) ids.push_back(id);
    for (int id : ids) StopPlayingClip(id, aFadeDuration);
}

bool SoundManager::IsAudioClipPlaying(int aAudioId) const
{
    auto it = _sourceMedia.find(aAudioId);
    if (it == _sourceMedia.end()) return false;
    // An entry whose clip is still loading has no source yet and counts as not playing.
    const AudioSource* s = it->second.Source.Get();
    return s && s->isPlaying();
}

bool SoundManager::IsAudioClipPlaying(const std::shared_ptr<AudioClip>& aClip) const
{
    for (const auto& [id, entry] : _sourceMedia) {
        const AudioSource* s = entry.Source.Get();
        if (s && s->clip() == aClip && s->isPlaying()) return true;
    }
    return false;
}

// Sounds and music share one table and one run of ids, so the id of a playing sound gives true
// here as well.
bool SoundManager::IsMusicClipPlaying(int aAudioClipId) const { return IsAudioClipPlaying(aAudioClipId); }

bool SoundManager::IsMusicClipPlaying(const std::shared_ptr<AudioClip>& aClip) const { return IsAudioClipPlaying(aClip); }

bool SoundManager::IsMusicClipPlaying(std::string_view aAudioClipName) const
{
    for (const auto& [id, entry] : _sourceMedia) {
        const AudioSource* s = entry.Source.Get();
        // Compares the name stored in the entry, which for a play by name is the one the library
        // lists.
        if (s && entry.AudioClipName == aAudioClipName && s->isPlaying()) return true;
    }
    return false;
}

AudioSource* SoundManager::AudioSourceByID(int aAudioId) const
{
    auto it = _sourceMedia.find(aAudioId);
    if (it == _sourceMedia.end()) {
        Log::Warning(Format("Cant' from audio data with id {0}", aAudioId));
        return nullptr;
    }
    // Can be null without a warning: the id is known, but its clip is still loading or its source
    // has gone.
    return it->second.Source.Get();
}

// ---- housekeeping -----------------------------------------------------------------------------------

namespace {
// Due times are taken this much early, so the engine clock's rounding never puts one after the real end.
constexpr double END_WATCH_LEAD = 0.001;
} // namespace

// The standard heap functions keep the greatest element in front, so the order is reversed to
// bring the earliest due time there.
bool SoundManager::EndWatchLater(const EndWatch& aFirst, const EndWatch& aSecond) { return aFirst.due > aSecond.due; }

void SoundManager::WatchForEnd(int aId, const AudioSource& aSource, double aNow)
{
    // A source that is not playing is due at once, so the next scan picks it up.
    double due = aNow;
    if (aSource.isPlaying()) {
        // A looped source does not reach an end by itself, so it needs no watch.
        if (aSource.loop()) return;
        // With 2 seconds left at time 10 the watch is due at 11.999. The lower bound of 0.0005
        // keeps the due time after now; without it, a source in its last millisecond would be put
        // back as already due and the loop in ScanForEndedSources would not end.
        due = aNow + std::max(static_cast<double>(Remaining(aSource)) - END_WATCH_LEAD, END_WATCH_LEAD * 0.5);
    }
    _endWatches.push_back({due, aId});
    std::push_heap(_endWatches.begin(), _endWatches.end(), EndWatchLater);
}

void SoundManager::ScanForEndedSources()
{
    const double now = Time::unscaledTime();
    const std::uint64_t interruptions = AudioSource::Interruptions();
    // Due times hold only while sources run undisturbed. After a flagged change, or when the
    // interruption count has moved, the whole table is looked at instead.
    if (_sweepWholeTable || interruptions != _interruptionsSeen) {
        _interruptionsSeen = interruptions;
        _sweepWholeTable = false;
        SweepWholeTable(now);
        return;
    }
    std::vector<int>& ended = _endedScratch;
    ended.clear();
    // The earliest watch is in front, so the loop stops at the first one not yet due, and its cost
    // follows the number of due sounds, not the size of the table.
    while (!_endWatches.empty() && _endWatches.front().due <= now) {
        std::pop_heap(_endWatches.begin(), _endWatches.end(), EndWatchLater);
        const int id = _endWatches.back().id;
        _endWatches.pop_back();
        auto it = _sourceMedia.find(id);
        // Stopped by id, or found by an earlier look.
        if (it == _sourceMedia.end()) continue;
        const AudioSourceData& entry = it->second;
        // An entry passed over here has lost its watch. Resuming it or carrying out its delayed
        // start asks for a sweep, which sets a new one.
        if (entry.OnPause || entry.WaitingToStart || entry.Source.IsNull()) continue;
        if (const AudioSource* s = entry.Source.Get(); s && s->isPlaying()) {
            // Started again since it was watched: it ends later.
            WatchForEnd(id, *s, now);
            continue;
        }
        ended.push_back(id);
    }
    // In the table's order, as a sweep of the whole table would find them.
    std::sort(ended.begin(), ended.end());
    // Should an id stand in the heap twice, it is still released once; unique needs the sorted
    // order for that.
    ended.erase(std::unique(ended.begin(), ended.end()), ended.end());
    ReleaseEnded();
}

void SoundManager::ReleaseEnded()
{
    if (_endedScratch.empty()) return;
    std::vector<std::string>& names = _endedNames;
    names.clear();
    // One look-up per ended entry; its name is kept before the entry goes and its source is destroyed after.
    for (int id : _endedScratch) {
        auto it = _sourceMedia.find(id);
        if (it == _sourceMedia.end()) continue;
        if (!it->second.AudioClipName.empty()) names.push_back(std::move(it->second.AudioClipName));
        const Ref<AudioSource> source = it->second.Source;
        _sourceMedia.erase(it);
        SmartDestroy(source);
    }
    if (names.empty()) return;
    // Each library gets the whole list of names and releases only those of its items that are
    // marked DestroyAfterPlay.
    for (AudioLibrary* lib : audioLibraries)
        if (lib) lib->DestroyPoolItemsInList(AudioClipLifeTime::DestroyAfterPlay, names);
}

void SoundManager::SweepWholeTable(double aNow)
{
    std::vector<int>& ended = _endedScratch;
    ended.clear();
    // The loop below watches each playing source afresh, so old watches would only be duplicates.
    _endWatches.clear();
    for (const auto& [id, entry] : _sourceMedia) {
        // A null source here means the clip is still loading. That differs from a source that was
        // set and has since been destroyed, which is treated as ended below.
        if (entry.OnPause || entry.WaitingToStart || entry.Source.IsNull()) continue;
        const AudioSource* s = entry.Source.Get();
        // A source destroyed behind the manager's back counts as ended.
        if (s && s->isPlaying()) {
            WatchForEnd(id, *s, aNow);
            continue;
        }
        ended.push_back(id);
    }
    ReleaseEnded();
}

void SoundManager::OnActiveSceneChanged()
{
    std::vector<std::string> playing;
    for (const auto& [id, entry] : _sourceMedia) {
        const AudioSource* s = entry.Source.Get();
        // Playing music carries on across scenes, so its clips are spared. The other pooled clips
        // with the scene life time are released.
        if (entry.IsMusic && s && s->isPlaying()) playing.push_back(entry.AudioClipName);
    }
    for (AudioLibrary* lib : audioLibraries)
        if (lib) lib->DestroyPoolItemsExceptList(AudioClipLifeTime::DestroyOnSceneChange, playing);
}

void SoundManager::StopSource(Ref<AudioSource> aSource, float aFadeDuration)
{
    if (!aSource) return;
    if (aFadeDuration == 0) {
        SmartDestroy(aSource);
        return;
    }
    Ref<SoundManager> self(this);
    // A Ref to the source goes into the callback, because its table entry is no longer there to
    // find it by.
    StartRoutine(DoFade(aSource, aFadeDuration, 0.0f, [self, aSource] {
        if (SoundManager* manager = self.Get()) manager->SmartDestroy(aSource);
    }));
}

void SoundManager::SmartDestroy(const Ref<AudioSource>& aSource)
{
    AudioSource* source = aSource.Get();
    if (!source) return;
    source->Stop();
    SceneObject& host = source->gameObject();
    // The host decides. A source on the shared sound object that has started is kept for reuse,
    // any other on a shared object is destroyed alone, and a placed sound goes together with its
    // own object.
    if (&host == _sounds.Get() && source->HasStarted()) {
        // A sound a frame plays many of: its source waits for the next one. Whoever still holds it sees it
        // gone, as if destroyed.
        source->ResetForReuse();
        // The new handle makes old Refs find nothing, so someone who kept one cannot stop or
        // change the next sound played by this source. The idle list takes its Ref after that, or
        // it would lose the source too.
        source->RenewHandle();
        _idleSources.emplace_back(source);
    } else if (&host == _sounds.Get() || &host == _musics.Get()) {
        Destroy(source);
    } else {
        Destroy(host);
    }
}

AudioSource& SoundManager::TakeSoundSource(SceneObject& aHost)
{
    // The source returned last is used first. Entries whose source has gone are dropped, and a
    // source on another object or one not active is destroyed, as it could not serve here.
    while (!_idleSources.empty()) {
        AudioSource* idle = _idleSources.back().Get();
        _idleSources.pop_back();
        if (!idle) continue;
        if (&idle->gameObject() == &aHost && idle->isActiveAndEnabled()) return *idle;
        Destroy(idle);
    }
    return aHost.AddComponent<AudioSource>();
}

RoutineHandle SoundManager::StartManaged(Routine aRoutine)
{
    // Finished routines are weeded out at each start, so the list does not grow with every track
    // and sound.
    if (Scene* scene = gameObject().scene())
        std::erase_if(_managed, [scene](RoutineHandle h) { return !scene->routines().IsRunning(h.id); });
    const RoutineHandle handle = StartRoutine(std::move(aRoutine));
    if (handle) _managed.push_back(handle);
    return handle;
}

void SoundManager::StopManagedRoutines()
{
    // The list is moved out first, so _managed is already empty should stopping a routine lead
    // back here.
    auto managed = std::move(_managed);
    _managed.clear();
    for (RoutineHandle h : managed) StopRoutine(h);
    // These two were among the routines just stopped, and a stale handle would later be taken for
    // a running one.
    _nextTrackWait = {};
    _musicDucking = {};
    // Their delayed start is gone with the routines: such tracks will never play, so they may be swept.
    for (auto& [id, entry] : _sourceMedia) entry.WaitingToStart = false;
    _sweepWholeTable = true;
}

// ---- routines ---------------------------------------------------------------------------------------

Routine SoundManager::InitMixer()
{
    co_yield WaitEndOfFrame{};
    ApplySoundLevel();
    ApplyMusicLevel();
}

Routine SoundManager::DoFade(Ref<AudioSource> aSource, float aDuration, float aTargetVolume, std::function<void()> aDone)
{
    AudioSource* source = aSource.Get();
    if (!source) {
        // A source that has already gone still gets its aDone, since the callers do their clean-up
        // there.
        if (aDone) aDone();
        co_return;
    }
    // Starting from the volume the source has now avoids a jump when a track is faded out in the
    // middle of its fade-in.
    const float start = source->volume();
    float t = 0;
    // With a duration of 0 or less the loop is skipped: the volume stays as it is and only aDone
    // runs.
    while (t < aDuration) {
        // A source that goes away mid-fade ends the fade as if it had finished.
        source = aSource.Get();
        if (!source) break;
        t += FrameTime();
        // From 0.8 to 0 over 2 seconds, the volume after 0.5 seconds is 0.8 - 0.8 * 0.25 = 0.6.
        // The cap keeps a long last frame from overshooting the target.
        source->SetVolume(start + (aTargetVolume - start) * std::min(t / aDuration, 1.0f));
        co_yield nullptr;
    }
    if (aDone) aDone();
}

Routine SoundManager::DelayedFadeIn(int aId, Ref<AudioSource> aSource, float aDelay, float aFadeDuration, float aTargetVolume)
{
    co_yield WaitRealSeconds{aDelay};
    // The entry may have been stopped during the delay, so it is looked up again and not assumed
    // to exist.
    if (auto it = _sourceMedia.find(aId); it != _sourceMedia.end()) it->second.WaitingToStart = false;
    // The start of a music track sets no end watch itself; the sweep does that once the source is
    // playing.
    _sweepWholeTable = true;
    AudioSource* source = aSource.Get();
    if (!source) co_return;
    source->Play();
    // Runs beside the fade, not after it, so the end is noticed even when the clip is shorter than
    // its fade-in.
    StartManaged(WaitForPlayFinished(aSource, 0, {}));
    co_yield DoFade(aSource, aFadeDuration, aTargetVolume, {});
}

Routine SoundManager::WaitForPlayFinished(Ref<AudioSource> aSource, float aTillEnd, std::function<void()> aDone)
{
    for (;;) {
        const AudioSource* source = aSource.Get();
        // A source that has gone counts as finished. With aTillEnd at 0 the wait lasts until
        // nothing is left, with 2 until at most 2 seconds are.
        if (!source || !(aTillEnd < Remaining(*source))) break;
        // The position is polled, so the end can be noticed up to about one interval late.
        co_yield WaitRealSeconds{WAIT_FINISHED_CHECK_INTERVAL};
    }
    Log::Info("WaitForPlayFinished");
    // Listeners hear of the end before aDone starts a queued track.
    CallEventMusicPlayCompleted();
    if (aDone) aDone();
}

void SoundManager::CallEventMusicPlayCompleted() { OnMusicPlayCompleted.Invoke(); }

Routine SoundManager::FadeMusicOnSeconds(float aDuration)
{
    float stored = 0;
    // The way down begins at the mixer's present level, which may be half lowered already if this
    // routine replaces another.
    audioMixer.GetFloat(MUSIC_VOLUME_EXPOSED_NAME, stored);
    const float faded = Audio::LinearToDecibels(MusicVolume() * fadedVolumeRatio);
    // The way back leads to the level of the setting, not to the stored one. Otherwise a sound
    // that interrupts an earlier lowering would leave the music too quiet for good.
    const float origin = Audio::LinearToDecibels(MusicVolume());
    const float ramp = fadeMusicDuration;
    // Without a ramp the level is set in one step, and the loops that divide by ramp are skipped.
    if (ramp <= 0) audioMixer.SetFloat(MUSIC_VOLUME_EXPOSED_NAME, faded);
    float t = 0;
    while (t < ramp) {
        t += FrameTime();
        // The steps are even in decibels, not in linear volume.
        audioMixer.SetFloat(MUSIC_VOLUME_EXPOSED_NAME, stored + (faded - stored) * std::min(t / ramp, 1.0f));
        co_yield nullptr;
    }
    // The low level is held for the whole length of the sound, on top of the ramps: a 3 second
    // sound with ramps of 0.5 affects the music for about 4 seconds.
    co_yield WaitRealSeconds{aDuration};
    if (ramp <= 0) audioMixer.SetFloat(MUSIC_VOLUME_EXPOSED_NAME, origin);
    t = 0;
    while (t < ramp) {
        t += FrameTime();
        audioMixer.SetFloat(MUSIC_VOLUME_EXPOSED_NAME, faded + (origin - faded) * std::min(t / ramp, 1.0f));
        co_yield nullptr;
    }
}
