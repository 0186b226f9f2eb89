/*
 * Draws one busy scene with the software backend and compares the frame with a stored picture, so
 * a change in layout, sprites, text or particles shows up as a difference in pixels. BuildScene
 * sets up the objects, Step runs layout and lets the particles move, and SceneRenderer then draws
 * into the backend that the pixels are read from. The random seed and the number of steps are
 * fixed, since the burst would otherwise differ between runs. A change to any position, colour or
 * order in the scene calls for a new golden picture.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/ImageCompare.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "support/UiFixture.h"

namespace {
class GoldenImage : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // No window is opened in this test, so the rasterisers for sprites and text are asked for
        // here, before anything is measured or drawn.
        SdlGraphics::EnsureRasterizers();
    }

    Image& AddImage(SceneObject& aParent, const char* aName, const char* aSprite, Vector2 aPos, Vector2 aSize)
    {
        SceneObject& o = MakeUI(aName, aParent, aSize);
        Rt(o).SetAnchoredPosition(aPos);
        Image& img = o.AddComponent<Image>();
        // A null name leaves the image without a sprite, which draws as a plain rectangle; the
        // bar's back and the column's cells use this.
        img.sprite = aSprite ? Sprites::Get(aSprite) : nullptr;
        return img;
    }

    // A small screen of everything the renderer draws: world sprites behind the UI, a nine-sliced panel,
    // simple, horizontal-fill and radial-fill images, a faded group, a rotated sprite, a stacked layout and
    // labels with an outline and a shadow.
    void BuildScene()
    {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>().backgroundColor = Color(0.12f, 0.16f, 0.26f);

        SceneObject& sun = SceneObject::Create("Sun");
        sun.transform().SetLocalPosition({300, 700, 0});
        auto& sr = sun.AddComponent<SpriteRenderer>();
        sr.sprite = Sprites::Get("test/circle");
        sr.size = {360, 360};
        // Below the canvas's own order, so the sun stays behind the UI although it is a world
        // sprite.
        sr.sortingOrder = -1;

        Canvas& canvas = MakeCanvas();
        SceneObject& root = canvas.gameObject();

        Image& panel = AddImage(root, "Panel", "test/panel", {0, -200}, {900, 700});
        panel.type = ImageType::Sliced;

        Text& title = MakeUI("Title", root, {1000, 260}).AddComponent<Text>();
        Rt(title).SetAnchoredPosition({0, 650});
        // The break tag makes this a label of two lines, which at size 100 have to fit a box 260
        // high.
        title.text = "Forgebound<br>Level 12";
        title.fontSize = 100;
        title.bold = true;
        title.alignment = TextAnchor::MiddleCenter;
        title.color = Color(1.0f, 0.85f, 0.25f);
        title.outline = true;
        title.outlineDistance = 4;

        Text& body = MakeUI("Body", panel.gameObject(), {800, 200}).AddComponent<Text>();
        Rt(body).SetAnchoredPosition({0, 220});
        body.text = "Merge two equal weapons to forge a stronger one.";
        body.fontSize = 48;
        body.color = Color(0.25f, 0.16f, 0.08f);
        body.alignment = TextAnchor::UpperCenter;
        body.shadow = true;
        body.shadowColor = Color(0, 0, 0, 0.3f);

        AddImage(panel.gameObject(), "Star", "test/star", {-280, 0}, {200, 200});
        Image& rotated = AddImage(panel.gameObject(), "Rotated", "test/star", {0, 0}, {160, 160});
        // A turn of 30 degrees takes this star off the pixel grid, so it covers the drawing of
        // slanted quads, which the upright star beside it does not.
        Rt(rotated).SetLocalEulerAngles({0, 0, 30});
        rotated.color = Color(0.6f, 1.0f, 0.6f);

        Image& ring = AddImage(panel.gameObject(), "Cooldown", "test/ring", {280, 0}, {200, 200});
        ring.type = ImageType::Filled;
        ring.fillMethod = FillMethod::Radial360;
        ring.fillOrigin = Image::Origin360Top;
        // 0.7 of a full turn is 252 degrees of the ring, counted from the top.
        ring.fillAmount = 0.7f;

        Image& back = AddImage(panel.gameObject(), "BarBack", nullptr, {0, -200}, {700, 70});
        back.color = Color(0.2f, 0.1f, 0.05f, 0.8f);
        // Added after its back, so it is drawn over it. It is 20 units narrower and 14 lower,
        // which leaves a rim of 10 at the sides and 7 above and below. Filled to 0.6, it shows 680
        // * 0.6 = 408 units of its width.
        Image& bar = AddImage(panel.gameObject(), "Bar", "test/bar", {0, -200}, {680, 56});
        bar.type = ImageType::Filled;
        bar.fillMethod = FillMethod::Horizontal;
        bar.fillAmount = 0.6f;

        SceneObject& faded = MakeUI("Faded", root, {300, 300});
        Rt(faded).SetAnchoredPosition({-300, 700});
        // The group has no graphic of its own; its alpha reaches the screen through the child,
        // which is drawn at 0.4 of its own opacity.
        faded.AddComponent<CanvasGroup>().alpha = 0.4f;
        AddImage(faded, "Ghost", "test/circle", {0, 0}, {260, 260});

        SceneObject& column = MakeUI("Column", root, {200, 400});
        // Anchors and pivot both sit in the lower left corner, so the position below is simply a
        // margin of 40 units from the left and bottom edges.
        Rt(column).SetAnchors({0, 0}, {0, 0});
        Rt(column).SetPivot({0, 0});
        Rt(column).SetAnchoredPosition({40, 40});
        auto& vlg = column.AddComponent<VerticalLayoutGroup>();
        vlg.spacing = 20;
        const Color colors[3] = {Color(0.9f, 0.3f, 0.3f), Color(0.3f, 0.8f, 0.4f), Color(0.3f, 0.5f, 0.9f)};
        // The cells are given the same position and would lie on top of each other without the
        // layout group. Stacked, they take 3 * 100 + 2 * 20 = 340 of the column's 400 units.
        for (const Color& c : colors) AddImage(column, "Cell", nullptr, {0, 0}, {200, 100}).color = c;

        // A burst of tinted stars in world space, drawn above the canvas.
        Random::InitState(7);
        SceneObject& burst = SceneObject::Create("Burst");
        burst.transform().SetLocalPosition(Vector3(250, 450, 0));
        // Kept inactive while the fields are filled in, so the particle system first becomes
        // active with its whole setup in place.
        burst.SetActive(false);
        auto& ps = burst.AddComponent<ParticleSystem>();
        ps.sprite = "test/star";
        ps.bursts = {ParticleBurst{0, 24}};
        ps.startSize = {40, 80};
        ps.startSpeed = {900, 1500};
        ps.startColor = Color(1, 0.85f, 0.3f, 1);
        // Both ends are equal, so each particle lives for half a second. The frame is taken after
        // a tenth of a second, when none has run out yet.
        ps.startLifetime = {0.5f, 0.5f};
        ps.sortingOrder = 50;
        burst.SetActive(true);
    }
};
} // namespace

TEST_F(GoldenImage, SoftwareFrameMatchesTheCommittedGolden)
{
    BuildScene();
    Step(6);  // layout and lifecycle run as in a real frame; the burst flies out for a tenth of a second
    // A quarter of the 1080 by 1920 layout each way, which keeps the stored picture small: a star
    // of 200 units is 50 pixels across.
    SoftwareRenderBackend backend(270, 480);
    ASSERT_TRUE(backend.ok());
    SceneRenderer renderer(backend);
    renderer.Render(*scene);
    Bitmap frame;
    ASSERT_TRUE(backend.ReadPixels(frame));
    EXPECT_EQ(frame.width, 270);
    EXPECT_EQ(frame.height, 480);
    // The answer is empty when the frame matches; otherwise it describes the problem and becomes
    // the failure message.
    const std::string problem = CheckGolden(frame, "ui_scene_270x480", 3, 20);
    EXPECT_TRUE(problem.empty()) << problem;
}
