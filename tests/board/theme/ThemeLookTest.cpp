// The shipped theme drawn in software on a live board: locked, frozen and container items with the recharge
// timer, kept next to the build for a look.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/ItemCharges.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"

namespace {

class ThemeLook : public BoardTest {
protected:
    static constexpr int W = 540;
    static constexpr int H = 960;

    void TearDown() override
    {
        WallClock::Use(std::make_unique<SystemWallClock>());
        BoardTest::TearDown();
    }
    Bitmap Render()
    {
        SoftwareRenderBackend backend(W, H);
        EXPECT_TRUE(backend.ok());
        SceneRenderer renderer(backend);
        renderer.Render(*scene);
        Bitmap frame;
        EXPECT_TRUE(backend.ReadPixels(frame));
        backend.SavePng(FB_BINARY_DIR "/board-theme.png");
        return frame;
    }
    const std::uint8_t* At(const Bitmap& aFrame, const SceneObject& aObject, Vector2 aOffset = {}) const
    {
        const Vector2 p = ReferencePointOf(aObject) + aOffset;
        return aFrame.At(static_cast<int>(p.x * W / 1080.0f), H - 1 - static_cast<int>(p.y * H / 1920.0f));
    }
};

TEST_F(ThemeLook, LockedFrozenAndEmptyContainerItemsWearTheirOverlays)
{
    WallClock::Use(std::make_unique<ManualWallClock>(WallClock::TicksOf(2026, 1, 1)));
    // The crates' sparkles fly where the generator sends them; a fixed seed keeps them off the sampled ring.
    Random::InitState(20261226);
    SharedRandom::Seed(20261226);
    SdlGraphics::EnsureRasterizers();
    LoadContent();
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().backgroundColor = Color(0.2f, 0.14f, 0.1f);
    Item* locked = Spawn(0, 0, 3, ItemState::Locked);
    Item* frozen = Spawn(1, 0, 4, ItemState::Frozen);
    Spawn(2, 0, 2);
    Item* crate = Spawn(3, 0, 1, ItemState::Active, "crate");
    Spawn(4, 0, 2, ItemState::Active, "crate");
    Frames60(2);
    crate->CallEventClick();
    crate->CallEventClick();
    Frames60(40);
    ASSERT_EQ(crate->charges(), 0);
    const Bitmap frame = Render();

    // The padlock's gold face in the middle of the locked cell.
    const std::uint8_t* lock = At(frame, locked->gameObject(), {-22, -15});
    EXPECT_GT(lock[0], 180);
    EXPECT_GT(lock[1], 130);
    EXPECT_LT(lock[2], 120);
    // Frost and tint: blue wins over red on the frozen item.
    const std::uint8_t* ice = At(frame, frozen->gameObject(), {50, -20});
    EXPECT_GT(ice[2], ice[0] + 20);
    // The recharge ring's gold at the top of the emptied crate.
    const float ringRadius = 104.0f / 256.0f * (150.0f - 12.0f);
    const std::uint8_t* ring = At(frame, crate->gameObject(), {4, ringRadius});
    EXPECT_GT(ring[0], 180);
    EXPECT_GT(ring[1], 120);
    EXPECT_LT(ring[2], 110);
}

} // namespace
