/*
 * Checks that screen pixels, viewport fractions, world units and canvas positions agree with each
 * other. The camera sees 1920 world units of height whatever the screen size, and the canvas is
 * scaled to fill that same view. The tests place a camera or canvas, change the screen size where
 * needed, and compare with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransformUtility.h"
#include "support/UiFixture.h"

namespace {
void ExpectCameraNear(Vector3 aActual, Vector3 aExpected, const char* aWhat)
{
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-2f) << aWhat;
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-2f) << aWhat;
    EXPECT_NEAR(aActual.z, aExpected.z, 1e-2f) << aWhat;
}

class Cameras : public UiTest {
protected:
    // The tests pass z = -10, so a depth of 10 in screen or viewport points lands on the world
    // plane z = 0.
    Camera& MainCamera(Vector3 aAt)
    {
        SceneObject& o = SceneObject::Create("Main Camera");
        o.tag = "MainCamera";
        o.transform().SetLocalPosition(aAt);
        return o.AddComponent<Camera>();
    }
};
} // namespace

TEST_F(Cameras, ScreenPixelsMapToReferenceUnitsOfTheWorld)
{
    Camera& cam = MainCamera({100, 200, -10});
    EXPECT_EQ(Camera::main(), &cam);
    // The view is 1080 by 1920 units around (100,200), so its bottom-left corner is (100 - 540,
    // 200 - 960) = (-440,-760).
    ExpectCameraNear(cam.ScreenToWorldPoint({0, 0, 10}), {-440, -760, 0}, "bottom-left pixel");
    ExpectCameraNear(cam.WorldToScreenPoint({640, 1160, 0}), {1080, 1920, 10}, "top-right corner");
    ExpectCameraNear(cam.ViewportToWorldPoint({0.5f, 0.5f, 10}), {100, 200, 0}, "viewport centre");
    ExpectCameraNear(cam.WorldToViewportPoint({100, 1160, 0}), {0.5f, 1, 10}, "viewport top");

    // The same world at a smaller window: pixels halve, world units stay.
    Screen::SetSize(540, 960);
    ExpectCameraNear(cam.WorldToScreenPoint({640, 1160, 0}), {540, 960, 10}, "half-size screen");
}

TEST_F(Cameras, TheCanvasCoversTheCameraViewInTheSameWorldSpace)
{
    MainCamera({100, 200, -10});
    Canvas& canvas = MakeCanvas();
    RectTransform& top = Rt(MakeUI("CoinCounter", canvas.gameObject(), {80, 80}));
    // Anchored to the top-right corner, which is (640,1160) in the world; the offset of -40 on
    // both axes gives (600,1120).
    top.SetAnchors({1, 1}, {1, 1});
    top.SetAnchoredPosition({-40, -40});
    // A UI point has a world position a world effect can fly to, and back to the same screen pixel.
    ExpectCameraNear(top.position(), {600, 1120, 0}, "counter in the world");
    // Measured from the view's bottom-left corner: 600 + 440 = 1040 and 1120 + 760 = 1880.
    const Vector2 pixel = RectTransformUtility::WorldToScreenPoint(nullptr, top.position());
    EXPECT_NEAR(pixel.x, 1040, 1e-2f);
    EXPECT_NEAR(pixel.y, 1880, 1e-2f);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(top, {1050, 1890}, nullptr, local));
    EXPECT_NEAR(local.x, 10, 1e-2f);
    EXPECT_NEAR(local.y, 10, 1e-2f);
    // The 80-unit square is centred on pixel (1040,1880) and so starts at x = 1000: 1010 is inside
    // and 990 is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(top, {1010, 1850}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(top, {990, 1850}, nullptr));
}

TEST_F(Cameras, TheScalerFitsTheReferenceCanvasToOtherScreens)
{
    struct Case {
        int width, height;
        // 0 fits the reference width and 1 the height. For 1080x2400, 0 keeps the width of 1080
        // and needs a world scale of 1920 / 2400 = 0.8; 1 divides by 2400 / 1920 = 1.25, giving
        // 864x1920.
        float match;
        Vector2 canvasSize;
        float worldScale;
    };
    const Case cases[] = {
        {1080, 1920, 0, {1080, 1920}, 1.0f},
        {540, 960, 0, {1080, 1920}, 1.0f},
        {1080, 2400, 0, {1080, 2400}, 0.8f},
        {1080, 2400, 1, {864, 1920}, 1.0f},
        {1440, 1920, 1, {1440, 1920}, 1.0f},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas.GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        // No step runs inside the loop, so the new screen size and match value have to be applied
        // to the layout here before it is read.
        Canvas::ForceUpdateCanvases();
        const Rect r = Rt(canvas).rect();
        EXPECT_NEAR(r.width, c.canvasSize.x, 0.05f) << c.width << "x" << c.height;
        EXPECT_NEAR(r.height, c.canvasSize.y, 0.05f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas.transform().localScale().x, c.worldScale, 1e-4f) << c.width << "x" << c.height;
        // Whatever the screen, the canvas spans the camera's 1920 units of height.
        Vector3 corners[4];
        Rt(canvas).GetWorldCorners(corners);
        EXPECT_NEAR(corners[1].y - corners[0].y, 1920, 0.05f);
    }
}
