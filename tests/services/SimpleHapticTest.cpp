/*
 * Checks how vibration strengths become haptic presets and when they are played. The fixture
 * installs a backend that writes into its own vector, so a test calls SimpleHaptic::Vibrate and
 * then compares that vector; the failure and null cases swap the backend and look at the log
 * instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "persistence/SaveBoxLoader.h"
#include "platform/Context.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "services/SimpleHaptic.h"

namespace {

class RecordingHaptics final : public IHaptics {
public:
    // Keeps a reference, not a copy: the backend is moved into Haptics, and the test still reads
    // the results through its own vector.
    explicit RecordingHaptics(std::vector<HapticPreset>& aPlayed) : _played(aPlayed) {}
    void Play(HapticPreset aPreset) override { _played.push_back(aPreset); }

private:
    std::vector<HapticPreset>& _played;
};

class ThrowingHaptics final : public IHaptics {
public:
    void Play(HapticPreset) override { throw std::runtime_error("motor stuck"); }
};

class SimpleHapticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        Haptics::SetBackend(std::make_unique<RecordingHaptics>(played));
    }
    void TearDown() override { Context::Reset(); }

    // Loads the whole save and changes one field, so the other settings are written back as they
    // were.
    static void SetVibration(bool aOn)
    {
        SaveBox box = SaveBoxLoader::Load();
        box.enableVibro = aOn;
        SaveBoxLoader::Write(box);
    }

    std::vector<HapticPreset> played;
};

} // namespace

TEST_F(SimpleHapticTest, StrengthsMapToPresets)
{
    // The type is a plain int so that values next to the valid range 1 to 4 can be cast too; 0, 5
    // and -1 must all fall back to None.
    struct Case {
        int type;
        HapticPreset preset;
    } cases[] = {{1, HapticPreset::SoftImpact}, {2, HapticPreset::SoftImpact}, {3, HapticPreset::Success},
                 {4, HapticPreset::Failure},    {0, HapticPreset::None},       {5, HapticPreset::None},
                 {-1, HapticPreset::None}};
    for (const auto& c : cases)
        EXPECT_EQ(SimpleHaptic::GetHapticType(static_cast<VibrateType>(c.type)), c.preset) << c.type;
}

TEST_F(SimpleHapticTest, TheSettingsSwitchCountsWithoutARestart)
{
    SetVibration(false);
    SimpleHaptic::Vibrate(VibrateType::Strong);
    EXPECT_TRUE(played.empty());

    // No context reset lies between the two halves, so a switch value cached by the first Vibrate
    // would fail here.
    SetVibration(true);
    SimpleHaptic::Vibrate(VibrateType::Strong);
    SimpleHaptic::Vibrate(VibrateType::Soft);
    SimpleHaptic::Vibrate(VibrateType::Medium);
    SimpleHaptic::Vibrate(VibrateType::None);  // plays nothing
    EXPECT_EQ(played, (std::vector<HapticPreset>{HapticPreset::Failure, HapticPreset::SoftImpact,
                                                 HapticPreset::SoftImpact}));
}

TEST_F(SimpleHapticTest, VibrationIsOnForANewPlayer)
{
    // No save is written first, so this plays only if enableVibro defaults to on.
    SimpleHaptic::Vibrate(VibrateType::Heavy);
    EXPECT_EQ(played, std::vector<HapticPreset>{HapticPreset::Success});
}

TEST_F(SimpleHapticTest, ABrokenBackendDoesNotReachTheCaller)
{
    Haptics::SetBackend(std::make_unique<ThrowingHaptics>());
    LogCapture capture;
    EXPECT_NO_THROW(SimpleHaptic::Vibrate(VibrateType::Strong));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "motor stuck"));
}

TEST_F(SimpleHapticTest, TheNullBackendLogsWhatWouldHavePlayed)
{
    Haptics::SetBackend(nullptr);
    LogCapture capture;
    SimpleHaptic::Vibrate(VibrateType::Strong);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Haptic: Failure"));
}
