/*
 * Checks the flat list of draw items that a scene is turned into before anything is drawn. The
 * tests build small hierarchies of canvases, images and world sprites, call RenderList::Build and
 * look at the order of the items or at the alpha and clip they carry. No backend is needed, as the
 * list is complete without one.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderList.h"
#include "platform/render/Sprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "support/UiFixture.h"

namespace {
class DrawOrder : public UiTest {
protected:
    Image& Img(const char* aName, SceneObject& aParent)
    {
        return MakeUI(aName, aParent).AddComponent<Image>();
    }
    SpriteRenderer& Sprite(const char* aName, int aOrder)
    {
        auto& sr = SceneObject::Create(aName).AddComponent<SpriteRenderer>();
        sr.sprite = Sprites::Get("test/circle");
        sr.sortingOrder = aOrder;
        return sr;
    }
    // Builds the list afresh on each call and joins the names of the drawn objects with spaces, so
    // a test can change the scene and ask again.
    std::string Order()
    {
        std::vector<DrawItem> items;
        RenderList::Build(*scene, CameraView{}, 1080, 1920, items);
        std::string s;
        for (const DrawItem& i : items) {
            // An item comes from a UI graphic or, when that is null, from a sprite renderer. The
            // cast gives both branches of the choice one common type.
            const Component* c = i.graphic ? static_cast<const Component*>(i.graphic) : i.spriteRenderer;
            s += (s.empty() ? "" : " ") + c->gameObject().GetName();
        }
        return s;
    }
};
} // namespace

TEST_F(DrawOrder, SortingOrderFirstThenHierarchyDepthFirst)
{
    Sprite("worldA", 0);
    Canvas& ui = MakeCanvas("UI");
    Image& g1 = Img("g1", ui.gameObject());
    Img("g2", g1.gameObject());
    SceneObject& item = MakeUI("item", ui.gameObject());
    auto& itemCanvas = item.AddComponent<Canvas>();
    itemCanvas.overrideSorting = true;
    itemCanvas.sortingOrder = 5;
    Img("g3", item);
    SceneObject& inline_ = MakeUI("inline", ui.gameObject());
    inline_.AddComponent<Canvas>().sortingOrder = 99;  // nested without override: drawn with its parent
    Img("g4", inline_);
    Sprite("worldB", 10);
    Canvas& back = MakeCanvas("Back");
    back.sortingOrder = -5;
    Img("g5", back.gameObject());

    // Sorting order decides first: g5 at -5 leads, g3 at 5 and worldB at 10 end the list. Within
    // the UI canvas a parent comes before its child, so g2 follows g1, and g4 follows them since
    // its canvas does not override.
    EXPECT_EQ(Order(), "g5 worldA g1 g2 g4 g3 worldB");

    // Moving an object to the end of its siblings draws it last within its canvas.
    g1.gameObject().SetAsLastSibling();
    // The child g2 moves along with g1, so the whole branch now comes after g4.
    EXPECT_EQ(Order(), "g5 worldA g4 g1 g2 g3 worldB");
    // A dragged item goes to the front by its canvas's sorting order alone.
    itemCanvas.sortingOrder = 999;
    EXPECT_EQ(Order(), "g5 worldA g4 g1 g2 worldB g3");
}

TEST_F(DrawOrder, InactiveObjectsAndSwitchedOffCanvasesAreLeftOut)
{
    Canvas& ui = MakeCanvas("UI");
    Img("shown", ui.gameObject());
    Img("hidden", ui.gameObject()).gameObject().SetActive(false);
    SceneObject& panel = MakeUI("panel", ui.gameObject());
    Canvas& panelCanvas = panel.AddComponent<Canvas>();
    Img("inPanel", panel);
    Image& off = Img("disabledImage", ui.gameObject());
    off.SetEnabled(false);
    EXPECT_EQ(Order(), "shown inPanel");
    // The panel object stays active; switching off its canvas is enough to drop the images below
    // it.
    panelCanvas.SetEnabled(false);
    EXPECT_EQ(Order(), "shown");
}

TEST_F(DrawOrder, ItemsCarryCanvasGroupAlphaAndMaskClips)
{
    Canvas& ui = MakeCanvas("UI");
    SceneObject& fade = MakeUI("fade", ui.gameObject(), {400, 200});
    fade.AddComponent<CanvasGroup>().alpha = 0.5f;
    fade.AddComponent<RectMask2D>();
    SceneObject& inner = MakeUI("inner", fade);
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    inner.AddComponent<Image>();
    std::vector<DrawItem> items;
    RenderList::Build(*scene, CameraView{}, 1080, 1920, items);
    // The fading object has no image, so the inner one gives the single item.
    ASSERT_EQ(items.size(), 1u);
    // Nested groups multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(items[0].group.alpha, 0.25f);
    ASSERT_TRUE(items[0].clipped);
    // The mask's rectangle is centred on the 1080 by 1920 screen: (1080 - 400) / 2 = 340 and (1920
    // - 200) / 2 = 860.
    EXPECT_EQ(items[0].clip, (PixelRect{340, 860, 400, 200}));
}
