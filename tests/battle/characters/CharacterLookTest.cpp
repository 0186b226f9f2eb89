// The shipped characters drawn in software mid-battle: standing, walking, lunging, struck and fallen, with
// their bars; the frame is kept next to the build for a look.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "battle/characters/CharacterHealth.h"
#include "platform/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Image.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"

namespace {
class CharacterLook : public CharacterTest {
protected:
    static constexpr int W = 540;
    static constexpr int H = 960;
    static constexpr float BACKGROUND = 0.25f;

    Bitmap Render(const char* aFile)
    {
        SoftwareRenderBackend backend(W, H);
        EXPECT_TRUE(backend.ok());
        SceneRenderer renderer(backend);
        renderer.Render(*scene);
        Bitmap frame;
        EXPECT_TRUE(backend.ReadPixels(frame));
        backend.SavePng(std::string(FB_BINARY_DIR "/") + aFile);
        return frame;
    }
    // World units are reference pixels; the camera sits at the origin.
    static const std::uint8_t* At(const Bitmap& aFrame, Vector2 aWorld)
    {
        return aFrame.At(static_cast<int>((aWorld.x + 540.0f) * W / 1080.0f), H - 1 - static_cast<int>((aWorld.y + 960.0f) * H / 1920.0f));
    }
    static bool IsBackground(const std::uint8_t* aPixel)
    {
        const int b = static_cast<int>(BACKGROUND * 255 + 0.5f);
        return std::abs(aPixel[0] - b) < 3 && std::abs(aPixel[1] - b) < 3 && std::abs(aPixel[2] - b) < 3;
    }
};
} // namespace

TEST_F(CharacterLook, HeroAndEnemiesStandWalkFightAndFallWithTheirBars)
{
    SdlGraphics::EnsureRasterizers();
    AssetRegistry::LoadDirectory(FB_SOURCE_DIR "/content/data");
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().backgroundColor = Color(BACKGROUND, BACKGROUND, BACKGROUND);

    SpawnHero({-330, 250, 0});
    CharacterMaster& slime = Spawn("Battle/Enemies/Slime", {-40, 250, 0});
    CharacterMaster& goblin = Spawn("Battle/Enemies/Goblin", {260, 250, 0});
    CharacterMaster& skeleton = Spawn("Battle/Enemies/Skeleton", {-330, -300, 0});
    CharacterMaster& orc = Spawn("Battle/Enemies/Orc", {0, -300, 0});
    CharacterMaster& wraith = Spawn("Battle/Enemies/Wraith", {330, -300, 0});
    CharacterMaster& golem = Spawn("Battle/Enemies/Golem", {0, -900, 0});
    Step(1);
    for (CharacterMaster* enemy : {&slime, &goblin, &skeleton, &orc, &wraith, &golem}) enemy->CallEventSetLevel(1);
    SceneObject& far = SceneObject::Create("FarAway");
    far.transform().SetPosition(Vector3(-5000, 0, 0));
    goblin.CallEventMoveTo(&far.transform());
    skeleton.CallEventPlayAnimation("attack", true);
    orc.CallEventDamage(70);  // half its health
    wraith.CallEventDamage(1000);
    golem.CallEventPlayAnimation("walk", true);
    Seconds(0.35f);
    skeleton.CallEventUpdateAnimationSpeed(1.0f);
    orc.CallEventDamage(1);  // struck on this very frame
    Step(1);
    const Bitmap frame = Render("battle-characters.png");

    // The hero's green health bar over its head, and its energy bar just below it.
    const std::uint8_t* heroBar = At(frame, {-330, 250 + 260 + 14 + 13});
    EXPECT_GT(heroBar[1], heroBar[0] + 60);
    // The orc at half health: red on the left of its bar, the dark track on the right.
    const float orcBarY = -300 + 280 + 14 + 13;
    const std::uint8_t* orcLeft = At(frame, {-50, orcBarY});
    const std::uint8_t* orcRight = At(frame, {50, orcBarY});
    EXPECT_GT(orcLeft[0], orcLeft[1] + 80);
    EXPECT_LT(orcRight[0], 80);
    // Bodies are drawn; the fallen wraith is still fading and its bar is gone.
    EXPECT_FALSE(IsBackground(At(frame, {-330, 250 + 130})));
    EXPECT_FALSE(IsBackground(At(frame, {-40, 250 + 60})));
    EXPECT_TRUE(IsBackground(At(frame, {330, -300 + 250 + 27})));
    EXPECT_FALSE(wraith.GetComponent<CharacterHealth>()->progressBar->gameObject().activeInHierarchy());

    // Once its fall is over the wraith has faded away entirely.
    Seconds(0.7f);
    const Bitmap later = Render("battle-characters-fallen.png");
    for (float y : {-250.0f, -180.0f, -120.0f}) EXPECT_TRUE(IsBackground(At(later, {330, y}))) << y;
}
