/*
 * Lays out small groups of children and compares their rectangles, measured from the group's
 * top-left corner, with sums worked out by hand. Most tests set the group's fields, call
 * UILayout::Rebuild and read the corners; changing a field later takes another Rebuild before the
 * result shows. The last test leaves Rebuild out and steps a frame, to show that layout also runs
 * by itself.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/UiFixture.h"

namespace {
class LayoutGroups : public UiTest {
protected:
    // Gives the group a canvas of its own and adds no layout component, so a test picks the kind
    // it needs.
    SceneObject& Group(Vector2 aSize)
    {
        Canvas& c = MakeCanvas();
        SceneObject& g = MakeUI("Group", c.gameObject(), aSize);
        return g;
    }
    std::vector<RectTransform*> Children(SceneObject& aParent, int aCount, Vector2 aSize = {100, 50})
    {
        std::vector<RectTransform*> out;
        for (int i = 0; i < aCount; ++i) out.push_back(&Rt(MakeUI("Child", aParent, aSize)));
        return out;
    }
    // The child's rectangle as (left, top) from the group's top-left corner and its size.
    static Rect FromTopLeft(RectTransform& aGroup, RectTransform& aChild)
    {
        // Corner 0 is bottom left, 1 top left and 2 top right. World y points up, so the child's
        // top is subtracted from the group's to get a distance that grows downwards.
        Vector3 g[4], c[4];
        aGroup.GetWorldCorners(g);
        aChild.GetWorldCorners(c);
        return Rect(c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y);
    }
};
} // namespace

TEST_F(LayoutGroups, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment)
{
    SceneObject& g = Group({300, 400});
    auto& vlg = g.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the first child lands at (10, 30) and the preferred
    // height ends with the 40.
    vlg.padding = {10, 20, 30, 40};
    vlg.spacing = 5;
    auto kids = Children(g, 3);
    kids[1]->SetSizeDelta({60, 80});
    // Neither this child nor the ignored one may take up height or spacing. The tops stay at 30,
    // 30 + 50 + 5 = 85 and 85 + 80 + 5 = 170, and the preferred height counts three children.
    SceneObject& hidden = MakeUI("Hidden", g);
    hidden.SetActive(false);
    MakeUI("Ignored", g).AddComponent<LayoutElement>().ignoreLayout = true;
    UILayout::Rebuild(Rt(g));

    EXPECT_EQ(FromTopLeft(Rt(g), *kids[0]), Rect(10, 30, 100, 50));
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[1]), Rect(10, 85, 60, 80));
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[2]), Rect(10, 170, 100, 50));
    EXPECT_FLOAT_EQ(vlg.PreferredSize(1), 30 + 50 + 5 + 80 + 5 + 50 + 40);

    // Centred: the block of children moves into the middle; each child centres across.
    vlg.childAlignment = TextAnchor::MiddleCenter;
    UILayout::Rebuild(Rt(g));
    const float block = 50 + 5 + 80 + 5 + 50;
    // The padding takes 30 + 40 = 70 of the height and the block is 190, so 140 is free and top
    // becomes 30 + 70 = 100. Across, 300 - 10 - 20 leaves 270, which puts the 100 wide child at x
    // 95 and the 60 wide one at 115.
    const float top = 30 + (400 - 70 - block) * 0.5f;
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[0]), Rect(10 + (270 - 100) * 0.5f, top, 100, 50));
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[1]), Rect(10 + (270 - 60) * 0.5f, top + 55, 60, 80));
}

TEST_F(LayoutGroups, ControlledChildSizesComeFromLayoutElementsAndExpandIntoFreeSpace)
{
    SceneObject& g = Group({400, 100});
    auto& hlg = g.AddComponent<HorizontalLayoutGroup>();
    hlg.spacing = 10;
    hlg.childControlWidth = true;
    hlg.childControlHeight = true;
    auto kids = Children(g, 2);
    auto& first = kids[0]->gameObject().AddComponent<LayoutElement>();
    first.preferredWidth = 100;
    first.preferredHeight = 40;
    auto& second = kids[1]->gameObject().AddComponent<LayoutElement>();
    second.preferredWidth = 50;
    second.flexibleWidth = 1;
    UILayout::Rebuild(Rt(g));
    // The flexible child takes the 240 left over; heights are the preferred ones.
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[0]), Rect(0, 0, 100, 40));
    // It starts after the first child's 100 and the spacing of 10, and is 50 + 240 = 290 wide. Its
    // element names no preferred height, so a controlled height comes out as 0.
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[1]), Rect(110, 0, 290, 0));

    // Expanding overrides the preferred heights of 40 and 0: both children take the group's full
    // 100.
    hlg.childForceExpandHeight = true;
    UILayout::Rebuild(Rt(g));
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[0]).height, 100.0f);
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[1]).height, 100.0f);
}

TEST_F(LayoutGroups, GridFillsRowsFromItsStartCorner)
{
    SceneObject& g = Group({330, 400});
    auto& grid = g.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 20};
    // The odd 7 by 7 size shows that the grid replaces a child's own size with cellSize.
    auto kids = Children(g, 5, {7, 7});
    UILayout::Rebuild(Rt(g));
    // Three columns fit in 330.
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[0]), Rect(0, 0, 100, 80));
    // Columns are 100 + 10 apart, so the third spans 220 to 320; a fourth would end at 430. The
    // next child therefore opens a second row at 80 + 20 = 100.
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[2]), Rect(220, 0, 100, 80));
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[3]), Rect(0, 100, 100, 80));

    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    // Starting from the right swaps the order within a row but does not push the columns to the
    // group's right edge: two columns cover 0 to 210, with the first child at 110. Five children
    // make three rows, the last at 2 * 100 = 200.
    grid.startCorner = GridLayoutGroup::Corner::UpperRight;
    UILayout::Rebuild(Rt(g));
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[0]), Rect(110, 0, 100, 80));
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[1]), Rect(0, 0, 100, 80));
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[4]), Rect(110, 200, 100, 80));
    EXPECT_FLOAT_EQ(grid.PreferredSize(1), 3 * 80 + 2 * 20);
}

TEST_F(LayoutGroups, ContentSizeFitterGrowsAGroupToItsChildrenAndWrappedText)
{
    // The height of 10 is far too small for the content, so the fitter has to change it for the
    // test to pass.
    SceneObject& g = Group({300, 10});
    auto& vlg = g.AddComponent<VerticalLayoutGroup>();
    vlg.childControlHeight = true;
    vlg.childControlWidth = true;
    vlg.childForceExpandWidth = true;
    vlg.padding.top = 10;
    g.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    SceneObject& label = MakeUI("Label", g);
    Text& text = label.AddComponent<Text>();
    text.fontSize = 40;
    text.text = "one two three four five six seven eight";
    SceneObject& spacer = MakeUI("Spacer", g);
    spacer.AddComponent<LayoutElement>().preferredHeight = 50;

    // One rebuild must be enough even though the label's height depends on its width: the width
    // has to be settled before the wrapped lines can be counted.
    UILayout::Rebuild(Rt(g));
    // The label is as wide as the group, so it wraps; the group grows to hold every line.
    const TextLayoutResult& l = text.layout();
    EXPECT_FLOAT_EQ(Rt(label).rect().width, 300.0f);
    EXPECT_GT(l.lines.size(), 1u);
    EXPECT_FLOAT_EQ(Rt(label).rect().height, l.height);
    // Top padding, wrapped text and spacer; the group's spacing is left at its default and adds
    // nothing.
    EXPECT_FLOAT_EQ(Rt(g).rect().height, 10 + l.height + 50);
}

TEST_F(LayoutGroups, LayoutRunsInTheFrameAfterLateUpdate)
{
    SceneObject& g = Group({300, 400});
    g.AddComponent<VerticalLayoutGroup>();
    auto kids = Children(g, 2);
    // A child 50 high centred in 400 has its top at (400 - 50) / 2 = 175. After the frame the
    // second child sits right under the first, at 50.
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[1]).y, 175.0f);  // not laid out yet: both centred
    Step();
    EXPECT_EQ(FromTopLeft(Rt(g), *kids[1]).y, 50.0f);
}
