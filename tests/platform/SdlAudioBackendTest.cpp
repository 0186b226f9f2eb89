/*
 * Plays generated WAV files through the SDL audio backend and checks loading, voice state, gain
 * and what happens without a device. One way in opens the device directly or through Install; the
 * other installs the backend first and lets the device open later, on another thread or at the
 * first call that needs it. The backend and the driver variable are shared by the whole process,
 * so the fixture resets the context around each test, and tests that change the variable put it
 * back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "persistence/ScopedTempDir.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "support/WavWriter.h"

namespace {

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        // The last argument 0 keeps a driver already chosen in the environment; otherwise SDL's
        // dummy driver lets the test run without sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override { Context::Reset(); }
};

} // namespace

TEST_F(SdlAudioBackendTest, OpensPlaysAGeneratedWavAndStops)
{
    auto opened = SdlAudioBackend::Open();
    if (!opened->HasDevice()) GTEST_SKIP() << "no audio device can be opened here";
    auto* backend = static_cast<SdlAudioBackend*>(opened.get());

    ScopedTempDir dir;
    ASSERT_TRUE(WriteTestWav(dir.File("beep.wav"), 0.2f, 22050, 1));
    auto clip = backend->LoadClip(dir.File("beep.wav"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    // Converted to the device's format, the clip keeps its length.
    EXPECT_NEAR(clip->length(), 0.2f, 0.01f);
    EXPECT_FALSE(backend->LoadClip(dir.File("missing.wav")));

    auto voice = backend->CreateVoice();
    voice->SetClip(clip);
    // Looping keeps the 0.2 s clip from ending by itself, so the later state changes come from the
    // calls alone.
    voice->SetLoop(true);
    voice->SetVolume(0.5f);
    // 20 * log10(0.5) is about -6.02 dB, a factor of 0.5. Multiplied by the voice's own 0.5 it
    // gives the 0.25 expected below.
    backend->SetGroupDecibels(AudioMixerGroup::Sounds, 20.0f * std::log10(0.5f));
    EXPECT_NEAR(voice->EffectiveGain(), 0.25f, 1e-4);
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(backend->BusyChannelCount(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(voice->IsPlaying());
    voice->Pause();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(voice->IsPaused());
    voice->UnPause();
    EXPECT_TRUE(voice->IsPlaying());
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(backend->BusyChannelCount(), 0);
}

TEST_F(SdlAudioBackendTest, ADeviceThatCannotOpenFallsBackToTheNullBackend)
{
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv. The pointer itself then serves
    // only to tell an unset variable from an empty one.
    const std::string saved = before ? before : "";
    // Here 1 overwrites, since SetUp has already made sure the variable has a value.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    const bool opened = SdlAudioBackend::Install();
    // Restored before the checks, so the bad driver name is in force only while the device is
    // being opened.
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(Audio::Backend().Name(), "null");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio device cannot be opened"));
}

TEST_F(SdlAudioBackendTest, ADeviceOpenedOnAnotherThreadIsWaitedForByTheFirstCallThatNeedsIt)
{
    SdlAudioBackend::InstallOpening();
    SdlAudioBackend::StartOpening();
    // The backend gives its name whether or not a device opens; HasDevice below has to wait for
    // the outcome.
    EXPECT_EQ(Audio::Backend().Name(), "sdl");
    if (!Audio::Backend().HasDevice()) GTEST_SKIP() << "no audio device can be opened here";
    ScopedTempDir dir;
    ASSERT_TRUE(WriteTestWav(dir.File("beep.wav"), 0.2f, 22050, 1));
    auto clip = Audio::Backend().LoadClip(dir.File("beep.wav"));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.2f, 0.01f);
    auto voice = Audio::Backend().CreateVoice();
    voice->SetClip(clip);
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(static_cast<SdlAudioBackend&>(Audio::Backend()).BusyChannelCount(), 1);
    voice->Stop();
}

TEST_F(SdlAudioBackendTest, ADeviceNotYetOpeningOpensForTheFirstCallThatNeedsItAndAFailureRunsSilently)
{
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    SdlAudioBackend::InstallOpening();
    // StartOpening was not called, so this call does the opening itself and must come before the
    // driver name is restored.
    const bool device = Audio::Backend().HasDevice();
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_FALSE(device);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio device cannot be opened"));
    // Clips keep their lengths and voices their timing, without a sound.
    ScopedTempDir dir;
    ASSERT_TRUE(WriteTestWav(dir.File("beep.wav"), 0.1f, 22050, 1));
    auto clip = Audio::Backend().LoadClip(dir.File("beep.wav"));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.1f, 0.01f);
    auto voice = Audio::Backend().CreateVoice();
    voice->SetClip(clip);
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    // 150 ms outlasts the 100 ms clip, so the voice ends by itself and its time stays at the
    // clip's end.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_NEAR(voice->Time(), 0.1f, 0.01f);
}
