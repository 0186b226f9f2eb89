/*
 * Drives the components that pick music for a battle or a scene, and the music switch, against a
 * real SoundManager on a null audio backend. The fixture writes five 3 s tracks, lists them
 * through a folder library and registers the manager for injection. The components under test are
 * added to an inactive object, set up, and only then activated, so their start-up sees the
 * finished settings. The tests then raise battle or track-end events by hand instead of waiting
 * for a track to end.
 */
#include <gtest/gtest.h>

#include "audio/AudioLibrary.h"
#include "audio/BattleMusic.h"
#include "audio/SceneMusic.h"
#include "audio/SoundControl.h"
#include "audio/SoundManager.h"
#include "battle/BattleMaster.h"
#include "core/KeshInject.h"
#include "persistence/ScopedTempDir.h"
#include "platform/AudioClipLoader.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/null/NullAudioBackend.h"
#include "platform/ui/Toggle.h"
#include "support/EngineFixture.h"
#include "support/WavWriter.h"

namespace {
class MusicControls : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Settings are kept in memory, so a test neither reads nor leaves any on disk.
        Prefs::Use(std::make_unique<MemoryPrefsStore>());
        Audio::UseBackend(std::make_shared<NullAudioBackend>());
        AudioClipLoader::SetContentRoot(dir.Path());
        for (const char* stem : {"music_idle", "music_battle", "music_a", "music_b", "music_c"})
            WriteTestWav(dir.File(std::string("audio/") + stem + ".wav"), 3.0f);
        auto& library = AssetRegistry::Create<AudioLibrary>("Library");
        library.AddFolder("audio");
        manager = &SceneObject::Create("SoundManager").AddComponent<SoundManager>();
        manager->audioLibraries = {&library};
        container.RegisterSingleton<SoundManager>(*manager);
        KeshInject::SetInjector(&container);
    }
    void TearDown() override
    {
        Step(2);
        // The container is a member of the fixture, so the injector must let go of it before the
        // fixture is destroyed.
        KeshInject::SetInjector(nullptr);
        EngineTest::TearDown();
    }
    ScopedTempDir dir;
    KeshInjectContainer container;
    SoundManager* manager = nullptr;
};
} // namespace

TEST_F(MusicControls, BattleMusicFollowsTheBattleState)
{
    auto& battleObject = SceneObject::Create("Battle");
    battleObject.SetActive(false);
    auto& battle = battleObject.AddComponent<BattleMaster>();
    auto& music = battleObject.AddComponent<BattleMusic>();
    music.idleMusicName = "music_idle";
    music.battleMusicName = "music_battle";
    battleObject.SetActive(true);
    LogCapture log;
    battle.CallEventChangeBattleState(BattleState::Battle);
    Step(3);
    EXPECT_TRUE(log.Contains("PlayNextTrack clipName = music_battle"));
    EXPECT_TRUE(manager->IsMusicClipPlaying("music_battle"));
    battle.CallEventChangeBattleState(BattleState::Idle);
    Step(60);
    EXPECT_TRUE(manager->IsMusicClipPlaying("music_idle"));
    // The first switch to battle music logged the same text; without this the check below would
    // pass on the old line.
    log.Clear();
    battle.CallEventChangeBattleState(BattleState::None);  // any state but Idle is battle music
    EXPECT_TRUE(log.Contains("PlayNextTrack clipName = music_battle"));
}

TEST_F(MusicControls, SceneMusicNeverRepeatsTheLastTrackAndLeavesAPlayingOneAlone)
{
    // A fixed seed makes the picks the same on every run.
    AmbientRandom::Seed(3);
    auto& o = SceneObject::Create("Music");
    o.SetActive(false);
    auto& music = o.AddComponent<SceneMusic>();
    music.musicNames = {"music_a", "music_b", "music_c"};
    o.SetActive(true);
    Step(2);
    std::string last = music.lastClipName();
    ASSERT_FALSE(last.empty());
    for (int i = 0; i < 20; ++i) {
        // The next track is picked inside this call, so lastClipName can be read right after it.
        // With three tracks a free pick would repeat one time in three, and 20 rounds without a
        // repeat would then have a chance of about 0.0003.
        manager->CallEventMusicPlayCompleted();
        EXPECT_NE(music.lastClipName(), last);
        last = music.lastClipName();
    }
    // Lets the last pick load and start, since the second scene music below has to find it
    // playing.
    Step(3);
    // A second scene music finds the playing track and starts nothing.
    auto& again = SceneObject::Create("Music2");
    again.SetActive(false);
    auto& second = again.AddComponent<SceneMusic>();
    second.musicNames = {"music_a", "music_b", "music_c"};
    second.loopMusic = false;
    again.SetActive(true);
    Step(1);
    EXPECT_EQ(second.lastClipName(), last);

    auto& empty = SceneObject::Create("Silent");
    empty.SetActive(false);
    empty.AddComponent<SceneMusic>();
    LogCapture log;
    empty.SetActive(true);
    Step(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SceneMusic: Next music track not found"));
}

TEST_F(MusicControls, TrackChangesDrawNothingFromTheGamesGenerator)
{
    // In a window the sound device decides when a track ends; the game's draws must not move with it.
    Random::InitState(9);
    // A braced list is evaluated from left to right, so these are the first three draws after the
    // seed, in order.
    const int expected[] = {Random::Range(0, 1000000), Random::Range(0, 1000000), Random::Range(0, 1000000)};
    // Back to the start of the same sequence: one draw by the music would shift the values
    // compared at the end.
    Random::InitState(9);
    auto& o = SceneObject::Create("Music");
    o.SetActive(false);
    auto& music = o.AddComponent<SceneMusic>();
    music.musicNames = {"music_a", "music_b", "music_c"};
    music.shuffleTracks = true;
    o.SetActive(true);
    Step(2);
    for (int i = 0; i < 5; ++i) manager->CallEventMusicPlayCompleted();
    for (int e : expected) EXPECT_EQ(Random::Range(0, 1000000), e);
}

TEST_F(MusicControls, MusicSwitchShowsTheSavedSettingAndChangesItAtOnce)
{
    manager->SetMusicEnabled(false);
    auto& o = SceneObject::Create("MusicSwitch");
    o.SetActive(false);
    auto& toggle = o.AddComponent<Toggle>();
    // Set to the opposite of the saved setting, so it can only read off below if the control
    // changed it.
    toggle.SetIsOnWithoutNotify(true);
    o.AddComponent<MusicControl>();
    o.SetActive(true);
    EXPECT_FALSE(toggle.isOn());  // shown from the saved setting, without a change event
    EXPECT_FALSE(manager->MusicEnabled());
    // Unlike SetIsOnWithoutNotify, this raises the change event, through which the switch reaches
    // the manager.
    toggle.SetIsOn(true);
    EXPECT_TRUE(manager->MusicEnabled());
}
