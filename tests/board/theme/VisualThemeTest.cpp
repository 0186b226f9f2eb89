// The theme's look-ups as content writes them: animations by name and contract, overlays and effects by
// name, and the mistakes content can make.
#include <gtest/gtest.h>

#include "board/VisualTheme.h"
#include "board/theme/IReturnAnimation.h"
#include "board/theme/ISelectAnimation.h"
#include "board/theme/ItemOverlay.h"
#include "board/theme/ReturnTween.h"
#include "board/theme/SelectScaleShake.h"
#include "board/theme/ThemeTemplates.h"
#include "board/theme/ThemeTypes.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

// Loads small JSON documents into the asset registry and checks what the theme's look-ups make of
// them. Types are registered before each test, then Load places a theme beside two animations of
// different contracts, which the theme refers to by document name. The tests read animations,
// overlays, effects and the tint back from the loaded theme; the last one also feeds broken
// documents and expects a ContentError.
class VisualThemeTest : public EngineTest {
protected:
    // Registration has to come before the first load, because documents name their types as text.
    void SetUp() override
    {
        EngineTest::SetUp();
        ThemeTypes::Register();
    }
    // The animations and the theme go in as one batch, so the theme's references to Glide and
    // Shake can be resolved. The text must describe a VisualTheme, since the result of Find is
    // dereferenced at once. The registry keeps the object; callers only borrow it.
    VisualTheme& Load(const std::string& aTheme)
    {
        AssetRegistry::LoadDocuments({
            {"Glide", R"({"type": "ReturnTween", "duration": 0.25})"},
            {"Shake", R"({"type": "SelectScaleShake"})"},
            {"Theme", aTheme},
        });
        return *AssetRegistry::Find<VisualTheme>("Theme");
    }
};

TEST_F(VisualThemeTest, AnimationsAreFoundByNameAndTheTypedLookUpRefusesAnotherContract)
{
    VisualTheme& theme = Load(R"({"type": "VisualTheme", "animations": [
        {"name": "Return", "animation": "Glide"},
        {"name": "Select", "animation": "Shake"},
        {"name": "Select", "animation": "Glide"},
        {"name": "Highlight"}]})");
    // Capturing begins after the load, so the counts below belong to the look-ups alone.
    LogCapture log;
    EXPECT_EQ(theme.GetActiveAnimation(AnimationName::Return), AssetRegistry::Find("Glide"));
    ASSERT_NE(theme.GetActiveAnimation<IReturnAnimation>(AnimationName::Return), nullptr);
    // The cast holds because Glide is declared as a ReturnTween, and 0.25 is the duration written
    // in its document, so the look-up hands out the loaded asset itself.
    EXPECT_FLOAT_EQ(static_cast<ReturnTween*>(theme.GetActiveAnimation<IReturnAnimation>(AnimationName::Return))->duration, 0.25f);
    // The first entry of a name wins.
    EXPECT_EQ(theme.GetActiveAnimation<ISelectAnimation>(AnimationName::Select), AssetRegistry::Find("Shake"));
    // No entry, or an entry without an asset: none, and nothing to report.
    EXPECT_EQ(theme.GetActiveAnimation<ISelectAnimation>(AnimationName::Unlock), nullptr);
    EXPECT_EQ(theme.GetActiveAnimation<ISelectAnimation>(AnimationName::Highlight), nullptr);
    // The untyped look-up and a type test give none quietly.
    EXPECT_EQ(dynamic_cast<ISelectAnimation*>(theme.GetActiveAnimation(AnimationName::Return)), nullptr);
    // Zero up to this point, which pins the single error counted below on the one mismatched
    // look-up.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // A return asset asked for as a select animation is a content mistake: an error, and none.
    EXPECT_EQ(theme.GetActiveAnimation<ISelectAnimation>(AnimationName::Return), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The message carries both the entry's name and the asset's, enough to find the mistake in the
    // content.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Return animation Glide"));
}

TEST_F(VisualThemeTest, OverlaysAndEffectsAreTheTemplatesOfTheirFirstEntry)
{
    // Frozen is listed twice with different templates, and the locked template appears only under
    // that second entry.
    VisualTheme& theme = Load(std::string(R"({"type": "VisualTheme",
        "overlays": [{"name": "Frozen", "itemOverlayTemplate": ")") + ThemeTemplates::FROZEN_GUID + R"("},
                     {"name": "Frozen", "itemOverlayTemplate": ")" + ThemeTemplates::LOCKED_GUID + R"("},
                     {"name": "Timer", "itemOverlayTemplate": ")" + ThemeTemplates::TIMER_GUID + R"("}],
        "effects": [{"name": "Spawner", "effectTemplate": ")" + ThemeTemplates::SPAWNER_GUID + R"("}],
        "frozenObjectColor": "#80C0FF"})");
    const ItemOverlay* frozen = theme.GetOverlay(OverlayName::Frozen);
    ASSERT_NE(frozen, nullptr);
    // The object's name tells the templates apart: a look-up that took the later entry would
    // return the locked overlay.
    EXPECT_EQ(frozen->gameObject().GetName(), "FrozenOverlay");
    ASSERT_NE(theme.GetOverlay(OverlayName::Timer), nullptr);
    // A template used under another name does not count: without an entry called Locked the answer
    // is null.
    EXPECT_EQ(theme.GetOverlay(OverlayName::Locked), nullptr);
    EXPECT_EQ(theme.GetOverlay(OverlayName::None), nullptr);
    const ParticleSystem* spawner = theme.GetEffect(EffectName::Spawner);
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->loop);
    EXPECT_NEAR(theme.frozenObjectColor.b, 1.0f, 1e-6f);
    // Hex 80 is 128, and channels are scaled by 255, so red comes to about 0.502 while FF gives
    // exactly 1 for blue.
    EXPECT_NEAR(theme.frozenObjectColor.r, 128.0f / 255.0f, 1e-6f);
}

TEST_F(VisualThemeTest, ATintLeftOutIsWhiteAndBadEntriesStopTheLoad)
{
    EXPECT_EQ(Load(R"({"type": "VisualTheme"})").frozenObjectColor, Color::white);
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // Each case holds one mistake, with a piece of text that the error has to contain so an author
    // can find it.
    const Case cases[] = {
        {"unknown animation name", R"({"type": "VisualTheme", "animations": [{"name": "Wiggle", "animation": "Glide"}]})", "Wiggle"},
        {"missing name", R"({"type": "VisualTheme", "overlays": [{"itemOverlayTemplate": "board-overlay-frozen"}]})", "name"},
        {"dangling template", R"({"type": "VisualTheme", "effects": [{"name": "Spawner", "effectTemplate": "nowhere"}]})", "nowhere"},
        {"dangling animation", R"({"type": "VisualTheme", "animations": [{"name": "Merge", "animation": "Nothing"}]})", "Nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AssetRegistry::LoadDocuments({{std::string("Bad") + c.name, c.json}});
            // Reached only if the load did not throw. An exception of any other type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
