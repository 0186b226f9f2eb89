/*
 * Checks the maths that turns anchors, pivot, anchored position and size delta into a rectangle, a
 * local position and a world position, and the way back from each. Most tests hang children under
 * a 400 x 200 parent whose own rect runs from (-200, -100) to (200, 100), so expected values can
 * be worked out by hand. Writes go in through one property and are read back through another,
 * because the properties describe one shared placement and must agree whichever was set last.
 * Resizing, copying and reparenting then disturb that placement and check which values hold still.
 */
#include <gtest/gtest.h>

#include "platform/Instantiate.h"
#include "platform/Screen.h"
#include "support/UiFixture.h"

namespace {
// Compares x and y separately within 0.001, so a failure shows which axis is off, and aWhat says
// which case and property it came from. The same helper serves positions, sizes and anchors.
void ExpectRectNear(Vector2 aActual, Vector2 aExpected, const std::string& aWhat)
{
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-3f) << aWhat;
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-3f) << aWhat;
}

class RectTransforms : public UiTest {
protected:
    // A 400 x 200 parent centred on its pivot, at the root (no canvas needed for the maths).
    RectTransform& Parent()
    {
        SceneObject& p = SceneObject::CreateUI("Parent");
        Rt(p).SetSizeDelta({400, 200});
        return Rt(p);
    }
};
} // namespace

TEST_F(RectTransforms, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent)
{
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;               // local, around the pivot
        Vector2 localPosition;   // in the parent, whose rect runs from (-200, -100) to (200, 100)
        // Distances from the lower and upper anchors to the matching corners of the rect:
        // offsetMin = anchoredPosition - sizeDelta * pivot, and offsetMax = offsetMin + sizeDelta.
        // The first case gives (10 - 50, 20 - 25) = (-40, -5) and then (60, 45).
        Vector2 offsetMin, offsetMax;
    };
    // The size is the anchor span plus sizeDelta, so insets are negative deltas: the fourth case
    // is 400 - 20 = 380 wide and 200 - 40 = 160 high. The local position is the point at the
    // pivot's fraction between the anchors, plus anchoredPosition. In the last case that point is
    // the parent's lower left corner, so x = -200 + 30 = -170 and y = -100.
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50},
         Rect(-50, -25, 100, 50), {10, 20}, {-40, -5}, {60, 45}},
        {"bottom-left corner, pivot at its own corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50},
         Rect(0, 0, 100, 50), {-195, -95}, {5, 5}, {105, 55}},
        {"top-right corner, pivot at its own top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 40},
         Rect(-80, -40, 80, 40), {190, 90}, {-90, -50}, {-10, -10}},
        {"stretched over the parent with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
         Rect(-190, -80, 380, 160), {0, 0}, {10, 20}, {-10, -20}},
        {"stretched across the top edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60},
         Rect(-200, -60, 400, 60), {0, 90}, {0, -70}, {0, -10}},
        {"stretched with a pivot off centre", {0, 0}, {1, 0}, {0, 0}, {30, 0}, {-60, 50},
         Rect(0, 0, 340, 50), {-170, -100}, {30, 0}, {-30, 50}},
    };
    RectTransform& parent = Parent();
    for (const Case& c : cases) {
        SceneObject& o = SceneObject::CreateUI(c.name, &parent.gameObject());
        // Cases share one parent, which no case changes, so children left over from earlier rows
        // do not affect later ones.
        RectTransform& rt = Rt(o);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        const Rect r = rt.rect();
        ExpectRectNear(r.position(), c.rect.position(), std::string(c.name) + ": rect position");
        ExpectRectNear(r.size(), c.rect.size(), std::string(c.name) + ": rect size");
        ExpectRectNear({rt.localPosition().x, rt.localPosition().y}, c.localPosition, std::string(c.name) + ": localPosition");
        ExpectRectNear(rt.offsetMin(), c.offsetMin, std::string(c.name) + ": offsetMin");
        ExpectRectNear(rt.offsetMax(), c.offsetMax, std::string(c.name) + ": offsetMax");
        // Setting the offsets back reproduces the placement.
        SceneObject& twin = SceneObject::CreateUI("twin", &parent.gameObject());
        // The twin never gets a size or an anchored position directly. Both must follow from the
        // two offsets: in the first case size = (60 + 40, 45 + 5) = (100, 50) and anchored = (-40
        // + 50, -5 + 25) = (10, 20). The check waits for both setters because one corner alone
        // does not fix the size.
        RectTransform& t = Rt(twin);
        t.SetAnchors(c.anchorMin, c.anchorMax);
        t.SetPivot(c.pivot);
        t.SetOffsetMin(c.offsetMin);
        t.SetOffsetMax(c.offsetMax);
        ExpectRectNear(t.anchoredPosition(), c.anchoredPosition, std::string(c.name) + ": anchored from offsets");
        ExpectRectNear(t.sizeDelta(), c.sizeDelta, std::string(c.name) + ": size from offsets");
    }
}

TEST_F(RectTransforms, LocalPositionAndWorldPositionStayInStepWithTheAnchoredPosition)
{
    RectTransform& parent = Parent();
    parent.SetLocalPosition({1000, 500, 0});
    SceneObject& o = SceneObject::CreateUI("Child", &parent.gameObject());
    RectTransform& rt = Rt(o);
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetAnchoredPosition({-50, -20});
    // The parent's top-right corner lies at (1000 + 200, 500 + 100) = (1200, 600) in the world,
    // and the anchored position is counted from there.
    EXPECT_EQ(rt.position(), Vector3(1150, 580, 0));

    // A tween or game code moving the transform directly is read back as a new anchored position.
    rt.SetLocalPosition({100, 50, 3});
    // Local (100, 50) minus the anchor corner at (200, 100). The z written along with it has no
    // anchor to be measured from and comes back unchanged.
    ExpectRectNear(rt.anchoredPosition(), {-100, -50}, "after a localPosition write");
    EXPECT_FLOAT_EQ(rt.anchoredPosition3D().z, 3.0f);
    rt.SetPosition({1000, 500, 0});
    // The world point is the parent's centre, so the local position is zero and the anchored
    // position is the whole way back from the corner.
    ExpectRectNear(rt.anchoredPosition(), {-200, -100}, "after a world position write");

    rt.SetAnchoredPosition3D({1, 2, 7});
    EXPECT_EQ(rt.localPosition(), Vector3(201, 102, 7));
}

TEST_F(RectTransforms, AParentThatChangesSizeCarriesItsAnchoredChildren)
{
    RectTransform& parent = Parent();
    RectTransform& top = Rt(SceneObject::CreateUI("Top", &parent.gameObject()));
    top.SetAnchors({0.5f, 1}, {0.5f, 1});
    top.SetAnchoredPosition({0, -30});
    RectTransform& fill = Rt(SceneObject::CreateUI("Fill", &parent.gameObject()));
    fill.StretchToParent();
    // Two levels down, so the resize has to pass through the stretched child before it reaches
    // this one. With fill at 600 x 1000 its lower left corner is (-300, -500), and 10 in from
    // there gives (-290, -490).
    RectTransform& grandchild = Rt(SceneObject::CreateUI("Corner", &fill.gameObject()));
    grandchild.SetAnchors({0, 0}, {0, 0});
    grandchild.SetAnchoredPosition({10, 10});

    parent.SetSizeDelta({600, 1000});
    ExpectRectNear(top.anchoredPosition(), {0, -30}, "top keeps its anchored position");
    EXPECT_FLOAT_EQ(top.localPosition().y, 470.0f);  // 30 below the new top edge
    ExpectRectNear(fill.rect().size(), {600, 1000}, "stretched child follows");
    EXPECT_EQ(grandchild.position(), Vector3(-290, -490, 0));

    // A direct write made before the resize is kept relative to the old shape, then carried along.
    top.SetLocalPosition({0, 400, 0});  // 100 below the top edge of 1000
    // The order matters: measured against the old top edge at 500, the write means -100. Measured
    // after the resize, against the new edge at 400, it would come out as 0 and the child would
    // stay at 400 instead of moving to 300.
    parent.SetSizeDelta({600, 800});
    ExpectRectNear(top.anchoredPosition(), {0, -100}, "pending write taken in before the resize");
    EXPECT_FLOAT_EQ(top.localPosition().y, 300.0f);
}

TEST_F(RectTransforms, SizeHelpersWorkAgainstTheCurrentAnchors)
{
    RectTransform& parent = Parent();
    RectTransform& rt = Rt(SceneObject::CreateUI("Bar", &parent.gameObject()));
    rt.SetAnchors({0.25f, 0}, {0.75f, 1});  // 200 x 200 from the anchors alone
    // The argument is the final size, not the delta: 250 - 200 from the anchors leaves a delta of
    // 50, and 150 - 200 leaves -50.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 150);
    ExpectRectNear(rt.sizeDelta(), {50, -50}, "size delta");
    ExpectRectNear(rt.rect().size(), {250, 150}, "rect size");

    // The inset is measured inwards from the named edge. The top edge at 100 less 20 is 80, and 60
    // of height puts the bottom at 20. On the left, -200 + 10 = -190, and 80 of width ends at
    // -110.
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 60);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 80);
    Vector3 corners[4];
    rt.GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(-190, 20, 0));  // bottom-left
    EXPECT_EQ(corners[2], Vector3(-110, 80, 0));  // top-right
}

TEST_F(RectTransforms, InstantiateCopiesARectTransformAndKeepsItsAnchoringUnderANewParent)
{
    // The prototype stays outside the scene and has no parent, so its stretched width has nothing
    // to stretch over until a copy lands under a real one.
    auto proto = SceneObject::CreateDormantUI("Row");
    Rt(*proto).SetAnchors({0, 1}, {1, 1});
    Rt(*proto).SetPivot({0.5f, 1});
    Rt(*proto).SetSizeDelta({-20, 80});
    Rt(*proto).SetAnchoredPosition({0, -10});

    RectTransform& parent = Parent();
    SceneObject& copy = Instantiate(*proto, &parent.gameObject());
    RectTransform* rt = copy.rectTransform();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(SceneObject::Create("World").rectTransform(), nullptr);
    ExpectRectNear(rt->anchoredPosition(), {0, -10}, "anchored kept");
    // The parent's 400 less the 20 of the size delta, with the height of 80 taken directly since
    // the vertical anchors coincide.
    ExpectRectNear(rt->rect().size(), {380, 80}, "stretched to the new parent");
    EXPECT_FLOAT_EQ(rt->position().y, 90.0f);  // right from the creation, not after a layout pass

    // Placed by world position: the anchored position follows from where it was put.
    SceneObject& placed = Instantiate(*proto, Vector3(50, 0, 0), Quaternion::identity, &parent.gameObject());
    auto& prt = static_cast<RectTransform&>(placed.transform());
    EXPECT_EQ(prt.position(), Vector3(50, 0, 0));
    // The anchors and pivot put the reference point at the middle of the top edge, (0, 100), so a
    // world position of (50, 0) reads as (50, -100).
    ExpectRectNear(prt.anchoredPosition(), {50, -100}, "anchored from the placement");
}

TEST_F(RectTransforms, ReparentingKeepsWorldPlacementOrAnchoredPositionAsAsked)
{
    RectTransform& a = Parent();
    RectTransform& b = Rt(SceneObject::CreateUI("Other"));
    b.SetSizeDelta({100, 100});
    b.SetLocalPosition({300, 0, 0});
    RectTransform& child = Rt(SceneObject::CreateUI("Child", &a.gameObject()));
    child.SetAnchors({0, 0}, {0, 0});
    child.SetAnchoredPosition({20, 20});  // world (-180, -80)

    // With true the world position is held and the anchored position recomputed. In the new parent
    // the child sits at (-180 - 300, -80) = (-480, -80), and that parent's lower left corner is
    // (-50, -50), which leaves (-430, -30).
    child.SetParent(&b, true);
    EXPECT_EQ(child.position(), Vector3(-180, -80, 0));
    ExpectRectNear(child.anchoredPosition(), {-430, -30}, "from the kept world position");

    // With false the anchored position is held and the world position moves: the corner (-200,
    // -100) plus (-430, -30) gives (-630, -130).
    child.SetParent(&a, false);
    ExpectRectNear(child.anchoredPosition(), {-430, -30}, "local values kept");
    EXPECT_EQ(child.position(), Vector3(-630, -130, 0));
}

TEST_F(RectTransforms, SafeAreaAnchorsFollowTheScreen)
{
    RectTransform& panel = Rt(SceneObject::CreateUI("Safe"));
    panel.SetAnchorsToSafeArea();
    EXPECT_EQ(panel.anchorMin(), Vector2(0, 0));
    EXPECT_EQ(panel.anchorMax(), Vector2(1, 1));
    // The anchors are fractions of the screen: 108 / 1920 = 0.05625 at the bottom and (108 + 1692)
    // / 1920 = 0.9375 at the top. They are taken when the method is called, so it has to be called
    // again after the area changes.
    Screen::SetSafeArea(Rect(0, 108, 1080, 1692));
    panel.SetAnchorsToSafeArea();
    ExpectRectNear(panel.anchorMin(), {0, 0.05625f}, "min");
    ExpectRectNear(panel.anchorMax(), {1, 0.9375f}, "max");
}
