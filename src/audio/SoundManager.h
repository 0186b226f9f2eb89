#pragma once
// The one way the game plays sounds and music: finds clips in the audio libraries, gives each playing sound
// its own source, keeps everything it plays in a table under ids that are never reused, drives the two mixer
// groups from the player's saved settings, switches music with fades, cross-fades or a queue, ducks the
// music under a sound, sweeps finished sources and releases clips nobody needs any more.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioLibrary.h"
#include "persistence/SavableValue.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/FramePool.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"

struct AudioSourceData {
    int AudioId = 0;
    // The name the clip was asked for; empty until the clip starts.
    std::string AudioClipName;
    // Null handle while a sound's clip is still loading.
    Ref<AudioSource> Source;
    bool IsMusic = false;
    float RequestedVolume = 1.0f;
    bool OnPause = false;
    // A music track silent until its delayed fade-in starts it; not ended, so never swept.
    bool WaitingToStart = false;
};

class SoundManager final : public Component {
public:
    static constexpr const char* MUSIC_VOLUME_EXPOSED_NAME = "MusicVolume";
    static constexpr const char* SOUND_VOLUME_EXPOSED_NAME = "SoundVolume";
    static constexpr float WAIT_FINISHED_CHECK_INTERVAL = 1.0f;
    static constexpr float MIN_VOLUME = 0.0001f;
    static constexpr float DEFAULT_MAX_DISTANCE = 10.0f;

    AudioMixer audioMixer = AudioMixer::Default();
    AudioMixerGroup soundMixerGroup = AudioMixerGroup::Sounds;
    AudioMixerGroup musicMixerGroup = AudioMixerGroup::Music;
    float fadeMusicDuration = 0.3f;
    float fadedVolumeRatio = 0.5f;
    std::vector<AudioLibrary*> audioLibraries;
    bool dontDestroyOnLoad = false;

    SavableValue<bool> soundEnabled{"SoundManager.soundEnabled", true};
    SavableValue<bool> musicEnabled{"SoundManager.musicEnabled", true};
    SavableValue<float> soundVolume{"SoundManager.soundVolume", 1.0f};
    SavableValue<float> musicVolume{"SoundManager.musicVolume", 0.85f};

    // Raised when a watched music track ends, and when a queued track is about to start.
    OwnedEvent<SoundManager> OnMusicPlayCompleted;
    // A watched track played to its end.
    void CallEventMusicPlayCompleted();

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnDestroy() override;

    // Settings (saved at once).
    bool SoundEnabled() { return soundEnabled.Value(); }
    void SetSoundEnabled(bool aValue);
    bool MusicEnabled() { return musicEnabled.Value(); }
    void SetMusicEnabled(bool aValue);
    float SoundVolume() { return soundVolume.Value(); }
    void SetSoundVolume(float aValue);
    float MusicVolume() { return musicVolume.Value(); }
    void SetMusicVolume(float aValue);

    // Sound effects: the id of the new entry, or -1. A sound by name or reference gets its id at once,
    // before its clip has loaded.
    int PlayAudioClip(std::string_view aClipName, float aVolumeProportion = 1.0f, bool aFadeMusic = false);
    int PlayAudioClipLoop(std::string_view aClipName, float aVolumeProportion = 1.0f, bool aFadeMusic = false);
    int PlayAudioClip(const AssetReference& aClipReference, float aVolumeProportion, bool aFadeMusic);
    int PlayAudioClipLoop(const AssetReference& aClipReference, float aVolumeProportion, bool aFadeMusic);
    int PlayAudioClip(const AssetReference& aClipReference, Vector3 aPosition, float aMaxDistance);
    int PlayAudioClipLoop(const AssetReference& aClipReference, Vector3 aPosition, float aMaxDistance);
    // The core the others end in. aAudioCodeIndex -1 makes a new entry; otherwise that pending entry gets the
    // source (-1 when it is gone). The origin as position means no position.
    int PlayAudioClip(std::shared_ptr<AudioClip> aClip, bool aLooped, float aVolumeProportion, bool aFadeMusic,
                      int aAudioCodeIndex, Vector3 aPosition, float aMaxDistance);

    // Music. The name forms return the id the track is expected to get, or -1.
    int PlayMusicClip(std::string_view aClipName, float aFadeDuration, bool aLoop = true, float aVolumeProportion = 1.0f);
    int PlayMusicClip(std::shared_ptr<AudioClip> aClip, float aFadeDuration, bool aLoop = true, float aVolumeProportion = 1.0f);
    int PlayMusicClipWithMix(std::string_view aClipName, float aMixDuration, bool aLoop = true, float aVolumeProportion = 1.0f);
    int PlayMusicClipWithMix(std::shared_ptr<AudioClip> aClip, float aMixDuration, bool aLoop = true,
                             float aVolumeProportion = 1.0f);
    int PlayMusicClipAfterCurrent(std::string_view aClipName, float aFadeDuration, bool aLoop = true,
                                  float aVolumeProportion = 1.0f);
    void PlayMusicClipAfterCurrent(std::shared_ptr<AudioClip> aClip, float aFadeDuration, bool aLoop = true,
                                   float aVolumeProportion = 1.0f);
    int PlayMusicClipAfterCurrentWithMix(std::string_view aClipName, float aMixDuration, bool aLoop = true,
                                         float aVolumeProportion = 1.0f);
    void PlayMusicClipAfterCurrentWithMix(std::shared_ptr<AudioClip> aClip, float aMixDuration, bool aLoop = true,
                                          float aVolumeProportion = 1.0f);
    // False when no music plays.
    bool StopPlayMusic(float aFadeDuration);

    // Control and queries. Entries whose clip is still loading are skipped.
    void PausePlayingClip(int aAudioClipId);
    void ResumeClipIfInPause(int aAudioClipId);
    void StopPlayingClip(int aAudioId, float aFadeDuration);
    void StopPlayingClip(std::string_view aClipName, float aFadeDuration);
    void StopPlayingClip(const std::shared_ptr<AudioClip>& aClip, float aFadeDuration);
    void StopPlayAllSounds(float aFadeDuration);
    bool IsAudioClipPlaying(int aAudioId) const;
    bool IsAudioClipPlaying(const std::shared_ptr<AudioClip>& aClip) const;
    bool IsMusicClipPlaying(int aAudioClipId) const;
    bool IsMusicClipPlaying(const std::shared_ptr<AudioClip>& aClip) const;
    bool IsMusicClipPlaying(std::string_view aAudioClipName) const;
    // Null, with a warning, for an id not in the table.
    AudioSource* AudioSourceByID(int aAudioId) const;

    // Releases the scene-bound clips of every library, except those of music that plays.
    void OnActiveSceneChanged();

    // Every sound adds an entry and its end removes it: the nodes are recycled.
    using SourceTable = std::map<int, AudioSourceData, std::less<int>, FramePoolAllocator<std::pair<const int, AudioSourceData>>>;
    const SourceTable& sourceMedia() const { return _sourceMedia; }
    int audioCodeIndex() const { return _audioCodeIndex; }
    SceneObject* sounds() const { return _sounds.Get(); }
    SceneObject* musics() const { return _musics.Get(); }

private:
    enum class MusicStart { Fade, Mix, AfterCurrent, AfterCurrentWithMix };

    int PlaySoundByName(std::string_view aClipName, bool aLooped, float aVolumeProportion, bool aFadeMusic);
    int PlaySoundByReference(const AssetReference& aClipReference, bool aLooped, float aVolumeProportion, bool aFadeMusic,
                             Vector3 aPosition, float aMaxDistance);
    int PlayMusicByName(std::string_view aClipName, MusicStart aHow, float aDuration, bool aLoop, float aVolumeProportion);
    void StartMusicAs(MusicStart aHow, std::shared_ptr<AudioClip> aClip, float aDuration, bool aLoop, float aVolumeProportion,
                      const std::string& aName);
    int StartMusicWithFade(std::shared_ptr<AudioClip> aClip, float aFadeDuration, bool aLoop, float aVolumeProportion,
                           const std::string& aName);
    int StartMusicWithMix(std::shared_ptr<AudioClip> aClip, float aMixDuration, bool aLoop, float aVolumeProportion,
                          const std::string& aName);
    void QueueAfterCurrent(std::shared_ptr<AudioClip> aClip, float aDuration, bool aLoop, float aVolumeProportion,
                           const std::string& aName, bool aWithMix);
    // Steps 1 to 6 shared by the two forms that start a track now: the new entry's source, id and target level.
    AudioSource* AddMusicEntry(std::shared_ptr<AudioClip> aClip, float aDuration, bool aLoop, float aVolume,
                               const std::string& aName, bool& aStopped, int& aId, float& aTarget);

    // Ids only grow: a new entry goes on the end of the table, and the entry a play is filling in is
    // usually the last one.
    SourceTable::iterator AddEntry(int aId, AudioSourceData aData);
    SourceTable::iterator FindEntry(int aId);
    AudioLibrary* FindLibraryBySound(std::string_view aName) const;
    AudioLibrary* FindLibraryByMusic(std::string_view aName) const;
    AudioLibrary* FindLibraryByReference(const AssetReference& aReference) const;
    // The oldest music entry that is not already fading out to its stop.
    AudioSourceData* CurrentMusic();

    void ApplySoundLevel();
    void ApplyMusicLevel();
    void ScanForEndedSources();
    void SweepWholeTable(double aNow);
    // Destroys the sources listed in _endedScratch (in table order) and frees their play-once clips.
    void ReleaseEnded();
    // Puts the entry's source on the watch for its end (a loop that plays needs none).
    void WatchForEnd(int aId, const AudioSource& aSource, double aNow);
    void StopSource(Ref<AudioSource> aSource, float aFadeDuration);
    void SmartDestroy(const Ref<AudioSource>& aSource);
    // A source on the sounds' host: an idle one from the pool, else a new one.
    AudioSource& TakeSoundSource(SceneObject& aHost);

    // Fades, end watches, the next-track wait, the ducking and the mixer initialisation: what a new track
    // stops wholesale. Fade-outs that end in a stop are left to finish, so nothing they stop is left playing.
    RoutineHandle StartManaged(Routine aRoutine);
    void StopManagedRoutines();

    Routine InitMixer();
    Routine DoFade(Ref<AudioSource> aSource, float aDuration, float aTargetVolume, std::function<void()> aDone);
    Routine DelayedFadeIn(int aId, Ref<AudioSource> aSource, float aDelay, float aFadeDuration, float aTargetVolume);
    Routine WaitForPlayFinished(Ref<AudioSource> aSource, float aTillEnd, std::function<void()> aDone);
    Routine FadeMusicOnSeconds(float aDuration);

    SourceTable _sourceMedia;
    // When each watched sound is due to end, soonest first (a heap). A due time is never later than the end
    // it stands for, so a sweep looks only at the sounds due by now; a call that cuts a sound short shows in
    // AudioSource::Interruptions() and brings on a sweep of the whole table.
    struct EndWatch {
        double due = 0;
        int id = 0;
    };
    static bool EndWatchLater(const EndWatch& aFirst, const EndWatch& aSecond);
    std::vector<EndWatch> _endWatches;
    std::uint64_t _interruptionsSeen = 0;
    // Entries that the watch does not hold changed (resumed, a track's delayed start came or went).
    bool _sweepWholeTable = true;
    // The sweep's lists, kept between sweeps.
    std::vector<int> _endedScratch;
    std::vector<std::string> _endedNames;
    int _audioCodeIndex = 0;
    RoutineHandle _nextTrackWait;
    RoutineHandle _musicDucking;
    std::vector<RoutineHandle> _managed;
    std::set<int> _stoppingMusic;
    // Sources on the sounds' host whose sound ended: reset, under new handles, waiting for the next sound.
    std::vector<Ref<AudioSource>> _idleSources;
    Ref<SceneObject> _sounds;
    Ref<SceneObject> _musics;
    // Each drops its connection with this component.
    Subscription _subEventActiveSceneChanged;
};
