/*
 * Checks the audio layer without a sound device, from single voices up to sources in a scene. The
 * voice tests move a clock by hand and read back position, state and gain, so no real time has to
 * pass. The WAV test writes a good file and damages copies of it to see which ones the reader
 * refuses. The remaining tests run on the engine fixture, where a clip load completes only when a
 * frame is stepped, so they call Step before looking at the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "persistence/ScopedTempDir.h"
#include "platform/AudioClipLoader.h"
#include "platform/AudioListener.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/WavInfo.h"
#include "platform/null/NullAudioBackend.h"
#include "support/EngineFixture.h"
#include "support/WavWriter.h"

namespace {

// A voice driven by a clock the test moves by hand.
class NullVoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        // The lambda captures the fixture and reads the clock anew at each call, so changing now
        // is enough to move every voice of this backend.
        backend = std::make_shared<NullAudioBackend>([this] { return now; });
    }
    void TearDown() override { Context::Reset(); }

    // Starting away from zero shows that a voice measures from its own Play: one that returned the
    // raw clock would report 100.
    double now = 100.0;
    std::shared_ptr<NullAudioBackend> backend;
};

} // namespace

// Reaching the length exactly already counts as ended, and the position then stays at the length.
// A loop reports the remainder instead: 2.25 s into a 1 s clip is 0.25.
TEST_F(NullVoiceTest, PositionAndPlayingFollowTheClock)
{
    struct Case {
        const char* what;
        bool loop;
        double elapsed;
        bool playing;
        float time;
    };
    const Case cases[] = {
        {"halfway", false, 0.5, true, 0.5f},
        {"just before the end", false, 0.999, true, 0.999f},
        {"a clip that ended reports its length", false, 1.0, false, 1.0f},
        {"long after the end", false, 7.0, false, 1.0f},
        {"a loop wraps", true, 2.25, true, 0.25f},
        {"a loop never ends", true, 100.0, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto voice = backend->CreateVoice();
        voice->SetClip(AudioClip::Silent("clip", 1.0f));
        voice->SetLoop(c.loop);
        voice->Play();
        now += c.elapsed;
        EXPECT_EQ(voice->IsPlaying(), c.playing);
        EXPECT_NEAR(voice->Time(), c.time, 1e-4);
        // Takes the step back, so that the cases do not pile up their elapsed times on the clock.
        now -= c.elapsed;
    }
}

TEST_F(NullVoiceTest, PauseFreezesThePositionAndStopRewinds)
{
    auto voice = backend->CreateVoice();
    voice->SetClip(AudioClip::Silent("clip", 2.0f));
    voice->Play();
    now += 0.4;
    voice->Pause();
    // These 5 s must not count. If they did, the 2 s clip would have ended; instead the position
    // resumes from 0.4 and reaches 0.7 after another 0.3 s.
    now += 5.0;
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(voice->IsPaused());
    EXPECT_NEAR(voice->Time(), 0.4f, 1e-5);
    voice->UnPause();
    now += 0.3;
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_NEAR(voice->Time(), 0.7f, 1e-5);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FLOAT_EQ(voice->Time(), 0.0f);
}

TEST_F(NullVoiceTest, WithoutAClipNothingPlays)
{
    auto voice = backend->CreateVoice();
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    // A clip of length zero is over the moment it starts, so it behaves like having no clip.
    voice->SetClip(AudioClip::Silent("empty", 0.0f));
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(NullVoiceTest, GroupLevelScalesTheVoiceAndIsClamped)
{
    auto music = backend->CreateVoice();
    music->SetGroup(AudioMixerGroup::Music);
    music->SetVolume(0.8f);
    auto sound = backend->CreateVoice();
    // This voice is given no group, so it shows that a change to the music level leaves other
    // voices alone.
    sound->SetVolume(0.8f);

    // Half amplitude is about -6.02 dB, so the music voice ends at 0.8 * 0.5 = 0.4.
    backend->SetGroupDecibels(AudioMixerGroup::Music, 20.0f * std::log10(0.5f));
    EXPECT_NEAR(music->EffectiveGain(), 0.4f, 1e-5);
    EXPECT_NEAR(sound->EffectiveGain(), 0.8f, 1e-5);

    // -80 dB is the floor and means true silence: the gain is exactly 0, not the 0.0001 that the
    // formula would give.
    backend->SetGroupDecibels(AudioMixerGroup::Music, -80.0f);
    EXPECT_EQ(music->EffectiveGain(), 0.0f);
    backend->SetGroupDecibels(AudioMixerGroup::Music, -200.0f);
    EXPECT_EQ(backend->GroupDecibels(AudioMixerGroup::Music), -80.0f);
    // NaN compares false with both limits, so a plain clamp could let it through and spoil each
    // gain computed from it.
    backend->SetGroupDecibels(AudioMixerGroup::Music, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(backend->GroupDecibels(AudioMixerGroup::Music), -80.0f);
    backend->SetGroupDecibels(AudioMixerGroup::Music, 35.0f);
    EXPECT_EQ(backend->GroupDecibels(AudioMixerGroup::Music), 20.0f);
}

// The conversions are 20 * log10(x) and its inverse, except at the floor. There 0, whose logarithm
// is minus infinity, and NaN both become -80 dB, and -80 dB goes back to exactly 0, so 0.0001 does
// not survive a round trip.
TEST_F(NullVoiceTest, DecibelConversions)
{
    EXPECT_FLOAT_EQ(Audio::LinearToDecibels(1.0f), 0.0f);
    EXPECT_NEAR(Audio::LinearToDecibels(0.85f), -1.4116f, 1e-3);
    EXPECT_FLOAT_EQ(Audio::LinearToDecibels(0.0001f), -80.0f);
    EXPECT_FLOAT_EQ(Audio::LinearToDecibels(0.0f), -80.0f);
    EXPECT_FLOAT_EQ(Audio::LinearToDecibels(std::numeric_limits<float>::quiet_NaN()), -80.0f);
    EXPECT_NEAR(Audio::DecibelsToLinear(-6.0206f), 0.5f, 1e-4);
    EXPECT_EQ(Audio::DecibelsToLinear(-80.0f), 0.0f);
}

TEST_F(NullVoiceTest, TheMixerSetsItsExposedParametersOnTheCurrentBackend)
{
    Audio::UseBackend(backend);
    const AudioMixer mixer = AudioMixer::Default();
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.0f));
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -3.0f));
    // A name that is not an exposed parameter is refused through the return value.
    EXPECT_FALSE(mixer.SetFloat("Master", -3.0f));
    EXPECT_EQ(backend->GroupDecibels(AudioMixerGroup::Music), -12.0f);
    EXPECT_EQ(backend->GroupDecibels(AudioMixerGroup::Sounds), -3.0f);
    float read = 0;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", read));
    EXPECT_EQ(read, -12.0f);

    // A new backend takes over the levels.
    auto next = std::make_shared<NullAudioBackend>();
    // The level was set before this backend was put in use, so it can only have come across in the
    // switch. Without that, changing backends would reset the player's volume.
    Audio::UseBackend(next);
    EXPECT_EQ(next->GroupDecibels(AudioMixerGroup::Music), -12.0f);
}

// A frame holds one sample for each channel, so 0.75 s at 8000 Hz is 6000 frames whether the file
// is mono or stereo.
TEST(WavInfo, ReadsTheFormatAndLengthAndRefusesBrokenFiles)
{
    ScopedTempDir dir;
    ASSERT_TRUE(WriteTestWav(dir.File("ok.wav"), 0.75f, 8000, 2));
    const auto ok = WavInfo::Read(dir.File("ok.wav"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->channels, 2);
    EXPECT_EQ(ok->frequency, 8000);
    EXPECT_EQ(ok->Frames(), 6000);
    EXPECT_NEAR(ok->Length(), 0.75f, 1e-6);

    std::ifstream in(dir.File("ok.wav"), std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // Overwrites bytes in place without changing the size, so each damaged copy differs from the
    // good file in one field only. Values containing zero bytes are passed with an explicit
    // length, since a plain literal would end at the first zero.
    auto patched = [&](std::size_t aAt, std::string aBytes) {
        std::string s = good;
        s.replace(aAt, aBytes.size(), aBytes);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool readable;
        float length;
    };
    // The cut file keeps the 44-byte header and 4000 frames of 4 bytes, and 4000 / 8000 gives 0.5
    // s although its header still announces 0.75 s.
    const Case cases[] = {
        {"empty", "", false, 0},
        {"not RIFF", patched(0, "RIFX"), false, 0},
        {"header only", good.substr(0, 20), false, 0},
        {"compressed", patched(20, std::string("\x02\x00", 2)), false, 0},
        {"no channels", patched(22, std::string("\x00\x00", 2)), false, 0},
        {"data before format", patched(12, "data"), false, 0},
        // A size larger than the file is cut at the file's end.
        {"cut short", good.substr(0, 44 + 4 * 4000), true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("case.wav");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the reader opens the file. Truncation removes what a longer earlier case left
        // behind.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        std::string why;
        const auto info = WavInfo::Read(path, &why);
        EXPECT_EQ(static_cast<bool>(info), c.readable) << why;
        if (info) {
            EXPECT_NEAR(info->Length(), c.length, 1e-6);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
    EXPECT_FALSE(WavInfo::Read(dir.File("missing.wav")));
}

namespace {

class AudioPlatformTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the backend and content root chosen here are put in
        // place on top of it.
        EngineTest::SetUp();
        backend = std::make_shared<NullAudioBackend>();
        Audio::UseBackend(backend);
        AudioClipLoader::SetContentRoot(dir.Path());
        WriteTestWav(dir.File("audio/coin.wav"), 0.5f);
    }

    ScopedTempDir dir;
    std::shared_ptr<NullAudioBackend> backend;
};

} // namespace

// The folder and the extension may be left out of a key, and a registered id leads to its own
// path. A key with ".." yields nothing, even though from inside audio/ this one would lead back to
// coin.wav. Failure is an empty path.
TEST_F(AudioPlatformTest, ClipKeysResolveInsideTheContentFolderOnly)
{
    const std::string coin = dir.File("audio/coin.wav");
    WriteTestWav(dir.File("elsewhere/x.wav"), 0.1f);
    AudioClipLoader::RegisterGuid("7f3a", dir.File("elsewhere/x.wav"));
    const std::pair<const char*, std::string> cases[] = {
        {"coin", coin},
        {"audio/coin", coin},
        {"audio/coin.wav", coin},
        {"7f3a", dir.File("elsewhere/x.wav")},
        {"../audio/coin", ""},
        {"missing", ""},
        {"", ""},
    };
    for (const auto& [key, path] : cases) EXPECT_EQ(AudioClipLoader::PathOf(key), path) << key;
}

TEST_F(AudioPlatformTest, ALoadCompletesOnALaterFrameAndReleaseLetsTheClipGo)
{
    std::shared_ptr<AudioClip> got;
    int calls = 0;
    // The callback writes to locals by reference, so it has to run before this test returns; the
    // single Step below sees to that.
    const auto handle = AudioClipLoader::LoadAsync(AssetReference{"coin"}, [&](std::shared_ptr<AudioClip> aClip) {
        ++calls;
        got = std::move(aClip);
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(AudioClipLoader::IsLoaded(handle));
    Step();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name(), "coin");
    EXPECT_NEAR(got->length(), 0.5f, 1e-6);
    EXPECT_TRUE(AudioClipLoader::IsLoaded(handle));

    // The weak pointer watches the clip without keeping it alive, so it shows exactly when the
    // last owner lets go: at Release, not when the caller drops its own pointer.
    std::weak_ptr<AudioClip> watch = got;
    got.reset();
    EXPECT_FALSE(watch.expired());  // the loader still holds it
    AudioClipLoader::Release(handle);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(AudioClipLoader::LiveCount(), 0u);
}

TEST_F(AudioPlatformTest, AnUnknownKeyLoadsNothingWithAWarning)
{
    LogCapture log;
    int calls = 0;
    // Starts false, so that a callback that never ran cannot be mistaken for one that received
    // null.
    bool gotNull = false;
    AudioClipLoader::LoadAsync(AssetReference{"nothing_here"}, [&](std::shared_ptr<AudioClip> aClip) {
        ++calls;
        gotNull = aClip == nullptr;
    });
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotNull);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing_here"));
}

TEST_F(AudioPlatformTest, ASourceStopsWhenDisabledAndFadesWithDistance)
{
    auto& obj = SceneObject::Create("Speaker");
    auto& source = obj.AddComponent<AudioSource>();
    source.SetClip(AudioClip::Silent("tone", 5.0f));
    source.SetLoop(true);
    source.Play();
    Step();
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.SetEnabled(true);

    SceneObject::Create("Ears").AddComponent<AudioListener>();
    source.spatialBlend = 1.0f;
    source.minDistance = 3.0f;
    source.maxDistance = 13.0f;
    source.rolloffMode = AudioRolloffMode::Linear;
    // Full gain up to the minimum distance, none from the maximum on, and a straight line between:
    // at 8 it is (13 - 8) / (13 - 3) = 0.5.
    const std::pair<float, float> linear[] = {{0.0f, 1.0f}, {3.0f, 1.0f}, {8.0f, 0.5f}, {13.0f, 0.0f}, {40.0f, 0.0f}};
    for (const auto& [distance, gain] : linear) {
        obj.transform().SetPosition(Vector3(distance, 0, 0));
        EXPECT_NEAR(source.SpatialGain(), gain, 1e-5) << distance;
    }
    // Half of the gain now ignores distance, so at 13, where the spatial part is 0, 0.5 remains.
    source.spatialBlend = 0.5f;
    obj.transform().SetPosition(Vector3(13.0f, 0, 0));
    EXPECT_NEAR(source.SpatialGain(), 0.5f, 1e-5);
}
