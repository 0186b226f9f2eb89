/*
 * Pins down how SoundManager starts, fades, ducks, pauses, stops and sweeps sounds and music,
 * using real WAV files and a null backend whose group levels and voices can be read. A request by
 * name returns an id at once, and the entry under that id in sourceMedia gets its source when the
 * clip is there; tests therefore step a frame or call Preload first. Time moves by Step, 60 frames
 * to the second, so fades can be checked by counting frames. An ended sound stays in the table
 * until a later play sweeps it, which is why several tests play an extra click.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/AudioPresenter.h"
#include "audio/AudioTypes.h"
#include "audio/SoundManager.h"
#include "persistence/SaveBoxLoader.h"
#include "persistence/ScopedTempDir.h"
#include "platform/ActiveSceneEvents.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/Transform.h"
#include "platform/null/NullAudioBackend.h"
#include "support/EngineFixture.h"
#include "support/WavWriter.h"

namespace {

// Linear gain to decibels: 1 gives 0, 0.5 gives about -6.02 and 0.0001 gives -80. The argument
// must be above zero, as the logarithm of 0 is minus infinity.
float Db(float aLinear) { return 20.0f * std::log10(aLinear); }

class SoundManagerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto store = std::make_unique<MemoryPrefsStore>();
        // Taken before the move below, which leaves the local pointer empty; from then on Prefs
        // owns the store and this is a borrowed pointer.
        prefs = store.get();
        Prefs::Use(std::move(store));
        // Shared with the audio engine, so the tests read the levels and voices of the same object
        // that the manager drives.
        backend = std::make_shared<NullAudioBackend>();
        Audio::UseBackend(backend);
        AudioClipLoader::SetContentRoot(dir.Path());
        // The lengths matter: 0.1 s is shorter than the ducking ramp and 1 s longer, and a 3 s
        // track can play to its end within a test.
        const std::pair<const char*, float> clips[] = {{"coin", 0.25f},    {"click", 0.1f},    {"long_sound", 1.0f},
                                                       {"music_a", 3.0f}, {"music_b", 3.0f}, {"music_c", 3.0f}};
        for (const auto& [stem, seconds] : clips) WriteTestWav(dir.File(std::string("audio/") + stem + ".wav"), seconds);
        library = &AssetRegistry::Create<AudioLibrary>("Library");
        library->AddFolder("audio");
        // Changed for the coin alone, so the release test can watch its clip leave the pool once
        // it has been played and swept.
        for (auto& item : library->sounds)
            if (item.audioClipName == "coin") item.lifeTime = AudioClipLifeTime::DestroyAfterPlay;
    }
    void TearDown() override
    {
        Step(2);  // no clip load is left waiting when the engine goes
        EngineTest::TearDown();
    }

    // Left out of SetUp because some tests need the pool filled or the library extended first, and
    // the restart test makes three managers in turn.
    SoundManager& MakeManager()
    {
        auto& manager = SceneObject::Create("SoundManager").AddComponent<SoundManager>();
        manager.audioLibraries = {library};
        return manager;
    }
    // Every clip loaded, so requests are answered inside the call.
    void Preload()
    {
        // The callback is empty because the request is made only to fill the pool; the Step at the
        // end completes the loads.
        for (const auto& item : library->sounds) library->GetSoundClip(item.audioClipName, {});
        for (const auto& item : library->music) library->GetMusicClip(item.audioClipName, {});
        Step();
    }
    bool Pooled(std::string_view aName) const
    {
        for (const AudioClipItem* item : library->audioPool())
            if (item->audioClipName == aName) return true;
        return false;
    }
    // Rounded to whole frames: 0.15 s is 9 frames and 1.1 s is 66.
    void StepSeconds(float aSeconds) { Step(static_cast<int>(std::lround(aSeconds * 60.0f))); }
    float MusicDb() const { return backend->GroupDecibels(AudioMixerGroup::Music); }
    float SoundDb() const { return backend->GroupDecibels(AudioMixerGroup::Sounds); }
    // Null both for an id without an entry and for an entry still waiting for its clip. Reading
    // the table directly also keeps the log free of the warning that AudioSourceByID gives for an
    // unknown id.
    static AudioSource* SourceOf(const SoundManager& aManager, int aId)
    {
        auto it = aManager.sourceMedia().find(aId);
        return it == aManager.sourceMedia().end() ? nullptr : it->second.Source.Get();
    }
    // Sources that hold a sound. One whose sound ended may wait in the manager's pool for the next, stopped
    // and without a clip; that one is not counted.
    static int LiveSources(SceneObject* aHost)
    {
        // A null host counts as no sources. The children are searched too, since a positioned
        // sound sits on an object of its own below the host.
        std::vector<AudioSource*> found;
        if (aHost) aHost->GetComponentsInChildren(found, true);
        return static_cast<int>(std::count_if(found.begin(), found.end(), [](const AudioSource* s) { return s->clip() || s->isPlaying(); }));
    }

    ScopedTempDir dir;
    MemoryPrefsStore* prefs = nullptr;
    std::shared_ptr<NullAudioBackend> backend;
    AudioLibrary* library = nullptr;
};

} // namespace

TEST_F(SoundManagerTest, IdsStartAtOneAreGivenAtOnceAndAreNeverReused)
{
    auto& m = MakeManager();
    EXPECT_EQ(m.PlayAudioClip("coin", 1, false), 1);
    ASSERT_TRUE(m.sourceMedia().contains(1));
    EXPECT_TRUE(m.sourceMedia().at(1).Source.IsNull());  // its clip is still loading
    // A miss uses up no id, so the next sound still gets 2.
    EXPECT_EQ(m.PlayAudioClip("nope", 1, false), -1);
    EXPECT_EQ(m.PlayAudioClip("click", 1, false), 2);

    Step();
    EXPECT_TRUE(m.IsAudioClipPlaying(1));
    EXPECT_EQ(m.sourceMedia().at(1).AudioClipName, "coin");
    // The coin lasts 0.25 s, so it is over by now, though its entry stays until something sweeps
    // it.
    StepSeconds(0.5f);
    EXPECT_FALSE(m.IsAudioClipPlaying(1));

    // A music name returns the id its track will get.
    EXPECT_EQ(m.PlayMusicClip("music_a", 0, true, 1), 3);
    Step();
    EXPECT_TRUE(m.IsMusicClipPlaying(3));
    EXPECT_FALSE(m.sourceMedia().contains(1));  // swept when the track started
    EXPECT_EQ(m.PlayAudioClip("coin", 1, false), 4);
    // Stopping the newest sound is the case where an id could most easily be given out twice; the
    // next one must be 5, not 4 again.
    m.StopPlayingClip(4, 0);
    EXPECT_EQ(m.PlayAudioClip("coin", 1, false), 5);
}

TEST_F(SoundManagerTest, VolumeSettersClampStoreAndSetTheGroupLevel)
{
    auto& m = MakeManager();
    struct Case {
        const char* what;
        float set;
        float stored;
        float decibels;
    };
    // The last row needs its own handling: NaN compares false with both limits, so a plain clamp
    // could let it through to the store and the mixer.
    const Case cases[] = {
        {"half", 0.5f, 0.5f, -6.0206f},
        {"zero stores the floor", 0.0f, 0.0001f, -80.0f},
        {"above one", 2.0f, 1.0f, 0.0f},
        {"negative", -3.0f, 0.0001f, -80.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0001f, -80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.SetSoundVolume(c.set);
        EXPECT_FLOAT_EQ(m.SoundVolume(), c.stored);
        EXPECT_NEAR(SoundDb(), c.decibels, 1e-3);
        m.SetMusicVolume(c.set);
        EXPECT_FLOAT_EQ(m.MusicVolume(), c.stored);
        EXPECT_NEAR(MusicDb(), c.decibels, 1e-3);
    }
    // A disabled group stays silent whatever the volume.
    m.SetSoundEnabled(false);
    m.SetSoundVolume(0.7f);
    EXPECT_FLOAT_EQ(m.SoundVolume(), 0.7f);
    EXPECT_EQ(SoundDb(), -80.0f);
}

TEST_F(SoundManagerTest, SettingsSurviveARestartOnTheSameStore)
{
    {
        auto& m = MakeManager();
        Step();
        EXPECT_NEAR(MusicDb(), Db(0.85f), 1e-3);  // the defaults reach the mixer at the end of the first frame
        m.SetSoundVolume(0.4f);
        m.SetMusicVolume(0.3f);
        m.SetMusicEnabled(false);
        // The settings screen writes its switches into the save record as well.
        SaveBox box = SaveBoxLoader::Load();
        // A new manager takes its switches from this record. Left on here, music would come back
        // enabled whatever the preferences say.
        box.enableMusic = false;
        SaveBoxLoader::Write(box);
        Destroy(m.gameObject());
        Step();
    }
    for (const char* key : {"SoundManager.soundEnabled", "SoundManager.musicEnabled", "SoundManager.soundVolume",
                            "SoundManager.musicVolume"})
        EXPECT_TRUE(prefs->HasKey(key)) << key;

    // Both groups are raised to 0 dB by hand, so the levels checked below can only come from the
    // new manager.
    backend->SetGroupDecibels(AudioMixerGroup::Sounds, 0);
    backend->SetGroupDecibels(AudioMixerGroup::Music, 0);
    auto& again = MakeManager();
    EXPECT_FLOAT_EQ(again.SoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(again.MusicVolume(), 0.3f);
    EXPECT_TRUE(again.SoundEnabled());
    EXPECT_FALSE(again.MusicEnabled());
    Step();
    EXPECT_NEAR(SoundDb(), Db(0.4f), 1e-3);
    // The stored volume is 0.3, but a disabled group is held at the floor instead of at the level
    // for 0.3.
    EXPECT_EQ(MusicDb(), -80.0f);

    // The save record decides the switches when a manager is created.
    again.SetSoundEnabled(false);
    Destroy(again.gameObject());
    Step();
    auto& third = MakeManager();
    // The call above switched sound off in the manager, while the save record still has it on; the
    // record wins.
    EXPECT_TRUE(third.SoundEnabled());
}

TEST_F(SoundManagerTest, WithSoundOffNothingIsHeard)
{
    auto& m = MakeManager();
    Preload();
    m.SetSoundEnabled(false);
    EXPECT_EQ(SoundDb(), -80.0f);
    const int id = m.PlayAudioClip("long_sound", 1, false);
    AudioSource* source = SourceOf(m, id);
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->volume(), 0.0f);
    // The source is playing, so this shows that the levels silence it, and not that nothing was
    // started.
    EXPECT_EQ(backend->AudibleVoiceCount(), 0);
    // Enabling again moves only the group level; the silent source stays silent.
    m.SetSoundEnabled(true);
    EXPECT_EQ(SoundDb(), 0.0f);
    EXPECT_EQ(source->volume(), 0.0f);

    const int music = m.PlayMusicClip("music_a", 0, true, 1);
    AudioSource* track = SourceOf(m, music);
    ASSERT_TRUE(track);
    EXPECT_NEAR(track->volume(), 0.85f, 1e-6);
    m.SetMusicEnabled(false);
    EXPECT_EQ(track->volume(), 0.0f);
    EXPECT_EQ(MusicDb(), -80.0f);
    EXPECT_EQ(backend->AudibleVoiceCount(), 0);
    // Music behaves differently from the sound above: the running track gets its own volume back,
    // where the silent sound kept 0.
    m.SetMusicEnabled(true);
    EXPECT_NEAR(track->volume(), 0.85f, 1e-6);
    EXPECT_NEAR(MusicDb(), Db(0.85f), 1e-3);

    // Setting the current value does nothing, not even to the mixer.
    backend->SetGroupDecibels(AudioMixerGroup::Music, -33.0f);
    m.SetMusicEnabled(true);
    // -33 is a marker that no call here would set, so it survives only if the manager leaves the
    // mixer alone.
    EXPECT_EQ(MusicDb(), -33.0f);
}

TEST_F(SoundManagerTest, TheVolumeProportionScalesAndIsClamped)
{
    auto& m = MakeManager();
    Preload();
    struct Case {
        float proportion;
        float soundVolume;
        float sourceVolume;
    };
    // The source gets the proportion, held to 0..1, times the sound volume: 1.5 counts as 1, -1 as
    // 0, and 0.5 at volume 0.5 gives 0.25. The group level carries the sound volume as well, and
    // is checked apart from it.
    const Case cases[] = {{0.2f, 1.0f, 0.2f}, {1.5f, 1.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proportion);
        m.SetSoundVolume(c.soundVolume);
        const int id = m.PlayAudioClip("coin", c.proportion, false);
        AudioSource* source = SourceOf(m, id);
        ASSERT_TRUE(source);
        EXPECT_NEAR(source->volume(), c.sourceVolume, 1e-6);
        EXPECT_NEAR(SoundDb(), Db(c.soundVolume), 1e-3);
        // An entry made by name keeps the value it was asked with.
        EXPECT_EQ(m.sourceMedia().at(id).RequestedVolume, c.proportion);
    }
    // For a clip handed over directly the proportion is clamped before it is stored: 1.5 becomes
    // 1, where the entry made by name above kept its 1.5.
    const int direct = m.PlayAudioClip(AudioClip::Silent("tone", 1.0f), false, 1.5f, false, -1, Vector3::zero, 10.0f);
    EXPECT_EQ(m.sourceMedia().at(direct).RequestedVolume, 1.0f);
}

TEST_F(SoundManagerTest, MissesAreLoggedAndSkipped)
{
    auto& m = MakeManager();
    LogCapture log;
    EXPECT_EQ(m.PlayAudioClip("nope", 1, false), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find clip nope in audio libraries"));
    EXPECT_EQ(m.PlayMusicClip("no_track", 1, true, 1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find clip no_track in audio libraries"));
    EXPECT_EQ(m.PlayMusicClip("coin", 1, true, 1), -1);  // a sound is not a music track
    EXPECT_EQ(m.PlayAudioClip(AssetReference{"audio/none.wav"}, 1, false), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find clip audio/none.wav in audio libraries"));

    // An empty name, an empty reference and a stop with no music playing are refused quietly, so
    // the count must not move from here.
    const int warnings = log.Count(LogLevel::Warning);
    EXPECT_EQ(m.PlayAudioClip("", 1, false), -1);
    EXPECT_EQ(m.PlayAudioClip(AssetReference{}, 1, false), -1);
    EXPECT_FALSE(m.StopPlayMusic(0));
    EXPECT_EQ(log.Count(LogLevel::Warning), warnings);
    // None of the refused requests took an id or left an entry behind.
    EXPECT_EQ(m.audioCodeIndex(), 0);
    EXPECT_TRUE(m.sourceMedia().empty());

    m.StopPlayingClip(99, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "StopPlayingClip audioId 99 not found"));
    EXPECT_EQ(m.AudioSourceByID(42), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cant' from audio data with id 42"));
}

TEST_F(SoundManagerTest, ALongSoundDucksTheMusicWithRampsAtTheRightTimes)
{
    auto& m = MakeManager();
    Preload();
    // Started without a fade, so the music group is the only level that moves in this test.
    m.PlayMusicClip("music_a", 0, true, 1);
    Step();
    const float origin = Db(0.85f);
    // Ducking halves the music's gain: 0.85 is about -1.41 dB and 0.425 about -7.43 dB. The ramp
    // between them is linear in decibels, so its middle is their average, about -4.42.
    const float faded = Db(0.85f * 0.5f);
    ASSERT_NEAR(MusicDb(), origin, 1e-3);

    // 0.1 s is not longer than the 0.3 s ramp: no ducking.
    m.PlayAudioClip("click", 1, true);
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_NEAR(MusicDb(), origin, 1e-4);
    }

    m.PlayAudioClip("long_sound", 1, true);  // 1 s
    // The first value is read before any frame passes, with one of the 18 ramp steps already done.
    // So level[n] has n + 1 steps behind it, and level[8] has 9 of 18.
    std::vector<float> level{MusicDb()};
    for (int i = 0; i < 120; ++i) {
        Step();
        level.push_back(MusicDb());
    }
    EXPECT_NEAR(level[0], origin + (faded - origin) / 18.0f, 0.01f);  // the first step runs inside the call
    EXPECT_NEAR(level[8], (origin + faded) / 2.0f, 0.01f);            // 0.15 s: halfway down
    EXPECT_NEAR(level[18], faded, 1e-3);                              // 0.3 s: down
    // The ramp down and the 1 s hold end at about frame 78; stopping at 75 leaves a few frames of
    // slack before the way back up.
    for (int i = 19; i <= 75; ++i) EXPECT_NEAR(level[i], faded, 1e-3) << i;
    // Finds the first frame at which the level is back. It stays -1 if that never happens, and the
    // lower bound below then fails.
    int back = -1;
    for (int i = 19; i < static_cast<int>(level.size()); ++i)
        if (std::fabs(level[i] - origin) < 1e-3) {
            back = i;
            break;
        }
    // 0.3 s down + 1 s held + 0.3 s up = 1.6 s = 96 frames.
    EXPECT_GE(back, 93);
    EXPECT_LE(back, 98);
    EXPECT_NEAR(level[120], origin, 1e-3);
}

TEST_F(SoundManagerTest, AQueuedTrackPlaysWhenTheCurrentOneEnds)
{
    Subscriptions listening;
    auto& m = MakeManager();
    Preload();
    // With nothing playing, a queued track starts at once.
    const int first = m.PlayMusicClipAfterCurrent("music_c", 0, true, 1);
    // Nothing was playing, and with the clips preloaded the track starts inside the call.
    EXPECT_TRUE(m.IsMusicClipPlaying(first));
    m.StopPlayMusic(0);

    LogCapture log;
    int completions = 0;
    listening += m.OnMusicPlayCompleted.Connect([&] { ++completions; });
    const int a = m.PlayMusicClip("music_a", 0, false, 1);  // 3 s, not looped
    const int queued = m.PlayMusicClipAfterCurrent("music_b", 0, false, 1);
    // The id is given when the track is queued, long before it plays, so a caller can already stop
    // or follow it.
    EXPECT_EQ(queued, a + 1);
    int startedAt = -1;
    // Five seconds at most, leaving the loop on the first frame at which the queued track plays.
    for (int frame = 1; frame <= 300 && startedAt < 0; ++frame) {
        Step();
        if (m.IsMusicClipPlaying("music_b")) startedAt = frame;
        // The 3 s track ends at frame 180, so ten frames earlier no end may have been reported.
        if (frame == 170) {
            EXPECT_EQ(completions, 0);
        }
    }
    // The end is checked once a second: the queued track follows within a second of the end.
    EXPECT_GE(startedAt, 180);
    // 180 frames of track, up to 60 until the next check of the end, and one frame of slack.
    EXPECT_LE(startedAt, 241);
    EXPECT_GE(completions, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "WaitForPlayFinished"));
    ASSERT_TRUE(m.sourceMedia().contains(queued));
    EXPECT_EQ(m.sourceMedia().at(queued).AudioClipName, "music_b");
    EXPECT_FALSE(m.sourceMedia().contains(a));
    // The ended track must not keep a source that still holds its clip.
    EXPECT_EQ(LiveSources(m.musics()), 1);
}

TEST_F(SoundManagerTest, PlayMusicClipFadesTheOldTrackOutThenTheNewOneIn)
{
    auto& m = MakeManager();
    Preload();
    const int a = m.PlayMusicClip("music_a", 0, true, 1);
    Step();
    // The 2 s apply twice, one after the other: the old track fades out over 2 s, and only then
    // does the new one fade in over 2 s.
    const int b = m.PlayMusicClip("music_b", 2, true, 1);
    AudioSource* oldTrack = SourceOf(m, a);
    AudioSource* newTrack = SourceOf(m, b);
    ASSERT_TRUE(oldTrack && newTrack);

    StepSeconds(1.0f);
    // Halfway through the fade-out: 0.85 / 2 = 0.425.
    EXPECT_NEAR(oldTrack->volume(), 0.425f, 0.02f);
    EXPECT_FALSE(newTrack->isPlaying());
    EXPECT_EQ(newTrack->volume(), 0.0f);
    // A sound played while the new track waits must not sweep it away.
    m.PlayAudioClip("click", 1, false);
    EXPECT_TRUE(m.sourceMedia().contains(b));

    StepSeconds(1.0f);
    // Two more frames let the old track's entry go and the waiting one start, close to volume 0.
    Step(2);
    EXPECT_FALSE(m.sourceMedia().contains(a));
    ASSERT_TRUE(SourceOf(m, b));
    EXPECT_TRUE(newTrack->isPlaying());
    EXPECT_LT(newTrack->volume(), 0.05f);
    StepSeconds(1.0f);
    EXPECT_NEAR(newTrack->volume(), 0.425f, 0.03f);
    StepSeconds(1.1f);
    // 2.1 s after the fade-in began it is over, and the track rests at the full 0.85.
    EXPECT_NEAR(newTrack->volume(), 0.85f, 1e-5);
    EXPECT_EQ(LiveSources(m.musics()), 1);
}

TEST_F(SoundManagerTest, WithoutAnOldTrackTheFadeInStartsOnTheNextFrame)
{
    auto& m = MakeManager();
    Preload();
    // The proportion 0.5 scales the default music volume, so the fade aims at 0.85 * 0.5 = 0.425
    // and stands at 0.2125 after one of its two seconds.
    const int id = m.PlayMusicClip("music_a", 2, true, 0.5f);
    AudioSource* track = SourceOf(m, id);
    ASSERT_TRUE(track);
    // There is no old track to wait for, yet the start is still put off to the next frame.
    EXPECT_FALSE(track->isPlaying());
    Step();
    EXPECT_TRUE(track->isPlaying());
    StepSeconds(1.0f);
    EXPECT_NEAR(track->volume(), 0.2125f, 0.01f);
    StepSeconds(1.1f);
    EXPECT_NEAR(track->volume(), 0.425f, 1e-5);
}

TEST_F(SoundManagerTest, MixCrossFadesBothTracksAtOnce)
{
    auto& m = MakeManager();
    Preload();
    const int a = m.PlayMusicClip("music_a", 0, true, 1);
    Step();
    const int b = m.PlayMusicClipWithMix("music_b", 2, true, 1);
    AudioSource* oldTrack = SourceOf(m, a);
    AudioSource* newTrack = SourceOf(m, b);
    ASSERT_TRUE(oldTrack && newTrack);
    // Unlike PlayMusicClip, the mix starts the new track inside the call, and both fades share the
    // same 2 s.
    EXPECT_TRUE(newTrack->isPlaying());
    StepSeconds(1.0f);
    // Halfway through, both tracks stand at 0.425, one on its way down and one on its way up.
    EXPECT_NEAR(oldTrack->volume(), 0.425f, 0.02f);
    EXPECT_NEAR(newTrack->volume(), 0.425f, 0.02f);
    StepSeconds(1.1f);
    EXPECT_FALSE(m.sourceMedia().contains(a));
    EXPECT_NEAR(newTrack->volume(), 0.85f, 1e-5);
}

TEST_F(SoundManagerTest, QuickSwitchesLeaveOnlyTheLastTrack)
{
    auto& m = MakeManager();
    Preload();
    m.PlayMusicClip("music_a", 0, true, 1);
    Step();
    m.PlayMusicClipWithMix("music_b", 1, true, 1);
    // Stops 0.3 s into a 1 s cross-fade, so two tracks are playing when the next three requests
    // arrive with no frame between them.
    StepSeconds(0.3f);
    const int c = m.PlayMusicClipWithMix("music_c", 1, true, 1);
    m.PlayMusicClip("music_a", 0.5f, true, 1);
    const int last = m.PlayMusicClip("music_b", 0.5f, true, 1);
    // Longer than the requested fades of 0.5 s and 1 s put together, so whatever is still there
    // afterwards is there to stay.
    StepSeconds(3.0f);
    EXPECT_FALSE(m.sourceMedia().contains(c));
    ASSERT_EQ(m.sourceMedia().size(), 1u);
    EXPECT_TRUE(m.IsMusicClipPlaying(last));
    EXPECT_EQ(LiveSources(m.musics()), 1);
    // Asked of the backend too, so a voice left running by a replaced track would show even if the
    // table had forgotten it.
    EXPECT_EQ(backend->PlayingVoiceCount(), 1);
}

TEST_F(SoundManagerTest, StoppingByIdNameAndAll)
{
    auto& m = MakeManager();
    Preload();
    const int music = m.PlayMusicClip("music_a", 0, true, 1);
    const int loop = m.PlayAudioClipLoop("coin", 1, false);
    const int other = m.PlayAudioClipLoop("coin", 1, false);
    const int faded = m.PlayAudioClipLoop("long_sound", 1, false);

    // A fading stop removes the entry at once; the source fades, then goes.
    AudioSource* fading = SourceOf(m, faded);
    // The source had to be looked up before this stop: the entry goes at once, and SourceOf would
    // then return null while the sound is still fading.
    m.StopPlayingClip(faded, 1.0f);
    EXPECT_FALSE(m.sourceMedia().contains(faded));
    StepSeconds(0.5f);
    EXPECT_NEAR(fading->volume(), 0.5f, 0.03f);
    StepSeconds(0.6f);
    // After 1.1 s the 1 s fade is over and its source no longer counts; the two looping coins are
    // left.
    EXPECT_EQ(LiveSources(m.sounds()), 2);

    // A stop by name ends every entry with that name, here both loops, where a stop by id ends
    // one.
    m.StopPlayingClip("coin", 0);
    EXPECT_FALSE(m.sourceMedia().contains(loop));
    EXPECT_FALSE(m.sourceMedia().contains(other));
    const int pending = m.PlayAudioClip("click", 1, false);
    m.StopPlayAllSounds(0);
    EXPECT_FALSE(m.sourceMedia().contains(pending));
    // Stopping all sounds leaves the music alone.
    EXPECT_TRUE(m.IsMusicClipPlaying(music));
    Step();
    EXPECT_EQ(LiveSources(m.sounds()), 0);
}

TEST_F(SoundManagerTest, ASoundStoppedWhileItsClipLoadsNeverPlays)
{
    auto& m = MakeManager();
    // No Preload in this test: the clip is still loading when the stop comes.
    const int id = m.PlayAudioClip("coin", 1, false);
    m.StopPlayingClip(id, 0);
    EXPECT_TRUE(m.sourceMedia().empty());
    // Gives the load time to finish. Its answer arrives for an id that has no entry any more and
    // must start nothing.
    Step(2);
    EXPECT_EQ(LiveSources(m.sounds()), 0);
    EXPECT_EQ(backend->PlayingVoiceCount(), 0);
}

TEST_F(SoundManagerTest, APausedSoundIsNeverSwept)
{
    auto& m = MakeManager();
    Preload();
    const int id = m.PlayAudioClip("long_sound", 1, false);
    StepSeconds(0.2f);
    m.PausePlayingClip(id);
    EXPECT_TRUE(m.sourceMedia().at(id).OnPause);
    // Far longer than the 0.8 s the sound had left, so a sweep that went by elapsed time alone
    // would remove it.
    StepSeconds(5.0f);
    m.PlayAudioClip("click", 1, false);  // sweeps
    ASSERT_TRUE(m.sourceMedia().contains(id));
    EXPECT_FALSE(m.IsAudioClipPlaying(id));
    m.ResumeClipIfInPause(id);
    EXPECT_TRUE(m.IsAudioClipPlaying(id));
    // The position is where the pause left it; the 5 s in between do not count.
    EXPECT_NEAR(m.AudioSourceByID(id)->time(), 0.2f, 0.02f);
    // 0.8 s were left at the resume, so the sound is over after this.
    StepSeconds(1.0f);
    m.PlayAudioClip("click", 1, false);
    Step();  // the sweep runs when the click's clip arrives
    EXPECT_FALSE(m.sourceMedia().contains(id));
}

TEST_F(SoundManagerTest, AnEndedSoundsSourcePlaysTheNextSoundAsNewAndOldHandlesToItTestFalse)
{
    auto& m = MakeManager();
    Preload();
    // Loop, volume, priority and blend are all set away from what a new source has, so any value
    // carried over to the next sound shows in the checks below.
    const int looped = m.PlayAudioClipLoop("long_sound", 0.4f, false);
    AudioSource* first = SourceOf(m, looped);
    ASSERT_NE(first, nullptr);
    first->priority = 3;
    first->spatialBlend = 0.5f;
    const Ref<AudioSource> heldByAnotherPart(first);
    Step();
    m.StopPlayingClip(looped, 0);
    EXPECT_FALSE(heldByAnotherPart) << "a sound's source is gone for whoever held it once the sound is";
    EXPECT_EQ(backend->PlayingVoiceCount(), 0);

    const int next = m.PlayAudioClip("click", 1, false);
    AudioSource* reused = SourceOf(m, next);
    ASSERT_EQ(reused, first) << "the ended sound's source plays the next one";
    // The source is in use again, but a handle taken during its earlier use must not come back to
    // life with it, or its holder would control a sound it never started.
    EXPECT_FALSE(heldByAnotherPart);
    EXPECT_TRUE(m.IsAudioClipPlaying(next));
    EXPECT_EQ(reused->clip()->name(), "click");
    EXPECT_FALSE(reused->loop());
    EXPECT_FLOAT_EQ(reused->volume(), 1.0f);
    // 128, 0 and 0.06 are the values expected of a source that has never been used.
    EXPECT_EQ(reused->priority, 128);
    EXPECT_EQ(reused->spatialBlend, 0.0f);
    EXPECT_EQ(reused->minDistance, 0.06f);

    // Sounds one after another keep to the sources that play at once.
    for (int i = 0; i < 40; ++i) {
        // A click lasts 0.1 s and the next comes after 0.15 s, so each has ended before its
        // successor is asked for.
        m.PlayAudioClip("click", 1, false);
        StepSeconds(0.15f);
    }
    std::vector<AudioSource*> sources;
    m.sounds()->GetComponents(sources);
    // 40 sounds in a row may leave no more than three sources on the host; one source per sound
    // would leave dozens.
    EXPECT_LE(sources.size(), 3u);
    StepSeconds(0.2f);
    m.PlayAudioClip("coin", 1, false);  // sweeps what ended
    EXPECT_EQ(LiveSources(m.sounds()), 1);
}

TEST_F(SoundManagerTest, APositionedSoundHasItsOwnObjectAndA3dSource)
{
    auto& m = MakeManager();
    const int id = m.PlayAudioClip(AssetReference{"audio/long_sound.wav"}, Vector3(4, 0, 0), 25.0f);
    ASSERT_NE(id, -1);
    Step();
    AudioSource* source = m.AudioSourceByID(id);
    ASSERT_TRUE(source);
    // A position belongs to the object, so a source on the shared host would move every other
    // sound with it. The sound gets a child object of its own instead.
    EXPECT_NE(&source->gameObject(), m.sounds());
    EXPECT_EQ(source->gameObject().parent(), m.sounds());
    EXPECT_EQ(source->transform().position(), Vector3(4, 0, 0));
    EXPECT_EQ(source->spatialBlend, 1.0f);
    EXPECT_EQ(source->minDistance, 3.0f);
    EXPECT_EQ(source->maxDistance, 25.0f);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_EQ(m.sourceMedia().at(id).AudioClipName, "long_sound");

    const int flat = m.PlayAudioClip("click", 1, false);
    Step();
    // A sound without a position sits directly on the shared host.
    EXPECT_EQ(&m.AudioSourceByID(flat)->gameObject(), m.sounds());
    EXPECT_EQ(m.AudioSourceByID(flat)->spatialBlend, 0.0f);

    m.StopPlayingClip(id, 0);
    Step();
    // The object goes with its sound; otherwise each positioned sound would leave an empty child
    // behind.
    EXPECT_EQ(m.sounds()->childCount(), 0);
}

TEST_F(SoundManagerTest, FinishedSoundsAndSceneChangesReleaseTheirClips)
{
    auto& m = MakeManager();
    Preload();
    ASSERT_TRUE(Pooled("coin") && Pooled("music_a") && Pooled("music_b"));
    m.PlayMusicClip("music_a", 0, true, 1);
    m.PlayAudioClip("coin", 1, false);
    StepSeconds(0.5f);
    // Over since 0.25 s, but its clip is held until a sweep finds the ended sound.
    EXPECT_TRUE(Pooled("coin"));
    m.PlayAudioClip("click", 1, false);  // the sweep finds the finished coin
    EXPECT_FALSE(Pooled("coin"));
    EXPECT_TRUE(Pooled("click"));

    // Both tracks were pooled by Preload, and a scene change lets go of the one that is not in
    // use.
    ActiveSceneEvents::CallEventActiveSceneChanged();
    EXPECT_TRUE(Pooled("music_a"));  // playing
    EXPECT_FALSE(Pooled("music_b"));
    EXPECT_TRUE(m.IsMusicClipPlaying("music_a"));
}

TEST_F(SoundManagerTest, AClipThatFailsToLoadPlaysNothingAndIsSweptNextTime)
{
    AudioClipItem broken;
    broken.audioClipName = "broken";
    broken.audioClipReference.guid = "audio/absent.wav";
    // Added before any clip is requested, as growing the vector may move the items in it.
    library->sounds.push_back(broken);
    auto& m = MakeManager();
    const int id = m.PlayAudioClip("broken", 1, false);
    // The name is listed, so the request is accepted; that the file is absent is known only once
    // the load has ended.
    ASSERT_NE(id, -1);
    Step();
    AudioSource* source = SourceOf(m, id);
    // The entry gets a source even though it has no clip to play, and the next sweep removes both
    // like an ended sound.
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->clip());
    EXPECT_FALSE(m.IsAudioClipPlaying(id));
    m.PlayAudioClip("click", 1, false);
    Step();  // the sweep runs when the click's clip arrives
    EXPECT_FALSE(m.sourceMedia().contains(id));
}

TEST_F(SoundManagerTest, ComesFromSceneContentWithALibraryOfTheAudioFolder)
{
    // The order matters: the documents need the registered types, and the scene refers to the
    // library by the name "GameAudio".
    AudioTypes::Register();
    AssetRegistry::LoadDocuments({{"GameAudio", R"({"type": "AudioLibrary", "clipFolder": "audio"})"}});
    SceneLoader::LoadText(*scene, R"({"objects": [{"name": "Audio", "components": [
        {"type": "SoundManager", "audioLibraries": ["GameAudio"], "fadeMusicDuration": 0.5, "musicMixerGroup": "Music"},
        {"type": "AudioListener"}, {"type": "AudioPresenter", "AudioListener": "Audio"}]}]})");
    auto* m = scene->FindObjectOfType<SoundManager>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->fadeMusicDuration, 0.5f);
    ASSERT_EQ(m->audioLibraries.size(), 1u);
    // The field names an object, here the presenter's own, and must lead to the listener component
    // on it.
    EXPECT_TRUE(scene->FindObjectOfType<AudioPresenter>()->AudioListener);
    const int sound = m->PlayAudioClip("coin", 1, false);
    const int music = m->PlayMusicClip("music_b", 0, true, 1);
    Step();
    EXPECT_TRUE(m->IsAudioClipPlaying(sound));
    EXPECT_TRUE(m->IsMusicClipPlaying(music));
    EXPECT_TRUE(m->IsMusicClipPlaying("music_b"));
}

// Ended sounds are found by their due time, not by a walk of the table: a sound still playing must never be
// swept early, one that ended must be swept at the next play, and a sound cut short from outside must not
// wait for its due time.
TEST_F(SoundManagerTest, ASweepRemovesExactlyTheSoundsThatEndedWhateverEndedThem)
{
    // With every clip in the pool, each play below starts its sound and sweeps inside the call, so
    // the times add up without extra frames.
    Preload();
    auto& m = MakeManager();
    const int coin = m.PlayAudioClip("coin", 1, false);        // 0.25 s
    const int restarted = m.PlayAudioClip("coin", 1, false);   // played again at 0.15 s, so it ends at 0.4 s
    const int cut = m.PlayAudioClip("long_sound", 1, false);   // stopped behind the manager's back
    const int paused = m.PlayAudioClip("long_sound", 1, false);
    const int loop = m.PlayAudioClipLoop("click", 1, false);
    const int kept = m.PlayAudioClip("long_sound", 1, false);
    ASSERT_NE(SourceOf(m, restarted), nullptr);
    ASSERT_NE(SourceOf(m, cut), nullptr);

    StepSeconds(0.15f);
    // Playing from the start again moves the end from 0.25 s to 0.4 s, so the due time noted at
    // the first play is now too early.
    SourceOf(m, restarted)->Play();
    m.PlayAudioClip("click", 1, false);
    // Only 0.15 s of its 0.25 s have passed.
    EXPECT_TRUE(m.sourceMedia().contains(coin));

    StepSeconds(0.15f);
    m.PlayAudioClip("click", 1, false);
    // At 0.3 s the coin is over, while the restarted one, the same clip begun at the same moment,
    // runs on to 0.4 s.
    EXPECT_FALSE(m.sourceMedia().contains(coin));
    EXPECT_TRUE(m.IsAudioClipPlaying(restarted));
    StepSeconds(0.15f);
    m.PlayAudioClip("click", 1, false);
    // Now at 0.45 s, past the restarted sound's later end.
    EXPECT_FALSE(m.sourceMedia().contains(restarted));

    // Stopped on the source itself at 0.45 s, so the manager is not told and the due time of 1 s
    // is still ahead.
    SourceOf(m, cut)->Stop();
    m.PlayAudioClip("click", 1, false);
    EXPECT_FALSE(m.sourceMedia().contains(cut));

    m.PausePlayingClip(paused);  // 0.45 s in
    StepSeconds(1.0f);
    m.PlayAudioClip("click", 1, false);
    EXPECT_TRUE(m.sourceMedia().contains(paused));  // paused by the manager: kept for its resume
    EXPECT_TRUE(m.IsAudioClipPlaying(loop));
    // 1.45 s have passed and this 1 s sound ended by itself, while the paused one of the same
    // length is still there.
    EXPECT_FALSE(m.sourceMedia().contains(kept));

    m.ResumeClipIfInPause(paused);
    // Paused at 0.45 s, the sound has 0.55 s left: 0.45 s after the resume it still plays, and
    // after another 0.2 s it is over. Its end therefore has to be worked out anew at the resume.
    StepSeconds(0.45f);
    m.PlayAudioClip("click", 1, false);
    EXPECT_TRUE(m.IsAudioClipPlaying(paused));
    StepSeconds(0.2f);
    m.PlayAudioClip("click", 1, false);
    EXPECT_FALSE(m.sourceMedia().contains(paused));
    // A loop has no end to wait for, so it outlives every sweep, although its clip is only 0.1 s
    // long.
    EXPECT_TRUE(m.IsAudioClipPlaying(loop));
}
