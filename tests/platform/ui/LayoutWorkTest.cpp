// The layout pass does work in proportion to change: a steady frame walks no canvas tree, yet every change
// a game makes is laid out on the frame it happens, whether it reshapes the hierarchy (walked again) or only
// a size or a text (the groups found last time run again).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/UiFixture.h"

namespace {
// Starts the tests from a column of three rows, 50 high and 10 apart, that has already been
// through one frame. Tests read a walk counter, make a change, step and compare both the counter
// and the row tops.
class LayoutWork : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        canvas = &MakeCanvas();
        column = &MakeUI("Column", canvas->gameObject(), {300, 800});
        VerticalLayoutGroup& group = column->AddComponent<VerticalLayoutGroup>();
        group.spacing = 10;
        // Rows keep their own heights, which lets a test resize one through its size delta.
        group.childControlHeight = false;
        for (const char* name : {"A", "B", "C"}) rows.push_back(&MakeUI(name, *column, {100, 50}));
        // Gets the first build out of the way, so that counters read in a test do not include it.
        Step();
    }
    // Each active row's top edge, down from the column's top, in hierarchy order.
    std::vector<float> Tops(SceneObject* aParent = nullptr)
    {
        // Null stands for the fixture's column; a test with its own group passes that.
        SceneObject* parent = aParent ? aParent : column;
        Vector3 c[4];
        Rt(*parent).GetWorldCorners(c);
        std::vector<float> tops;
        for (int i = 0; i < parent->childCount(); ++i) {
            SceneObject* row = parent->GetChild(i);
            const LayoutElement* e = row->GetComponent<LayoutElement>();
            // Leaves out the rows the group leaves out, so the result gets shorter when a row is
            // hidden or ignored. Rows without a LayoutElement give a null e and are kept.
            if (!row->activeSelf() || (e && e->ignoreLayout)) continue;
            Vector3 r[4];
            Rt(*row).GetWorldCorners(r);
            tops.push_back(c[1].y - r[1].y);
        }
        return tops;
    }

    Canvas* canvas = nullptr;
    SceneObject* column = nullptr;
    // In order of creation, which stops matching the hierarchy once a row is moved: rows[0] stays
    // row A even as the column's last child.
    std::vector<SceneObject*> rows;
};
} // namespace

TEST_F(LayoutWork, ASteadyFrameWalksNoTreeAndPlacesNothingAnew)
{
    ASSERT_EQ(Tops(), (std::vector<float>{0, 60, 120}));
    const std::uint64_t walks = canvas->layoutWalkCount();
    const std::uint64_t passes = UILayout::passCount();
    const Vector3 placed = rows[2]->transform().localPosition();
    Step(30);
    // The pass still runs once per frame; what a steady frame saves is the walk, checked next.
    EXPECT_EQ(UILayout::passCount(), passes + 30);
    EXPECT_EQ(canvas->layoutWalkCount(), walks);
    EXPECT_EQ(rows[2]->transform().localPosition(), placed);
    EXPECT_EQ(Tops(), (std::vector<float>{0, 60, 120}));
}

TEST_F(LayoutWork, EveryKindOfChangeIsLaidOutOnItsFrame)
{
    struct Case {
        const char* what;
        bool walks;  // a change of the hierarchy's shape, or only of sizes and places
        std::function<void()> change;
        std::vector<float> tops;
    };
    // The cases run in order on one column and build on each other, so moving one changes the
    // numbers after it. Re-ordering gives B, C, A with unchanged tops, as the heights are equal,
    // and the walk count alone tells it happened. With D added and B ignored, C, A and D remain: C
    // at height 90 puts them at 0, 100 and 160, and without spacing at 0, 90 and 140.
    const std::vector<Case> cases = {
        {"a row switched off", true, [&] { rows[0]->SetActive(false); }, {0, 60}},
        {"a row switched back on", true, [&] { rows[0]->SetActive(true); }, {0, 60, 120}},
        {"rows re-ordered", true, [&] { rows[0]->SetAsLastSibling(); }, {0, 60, 120}},
        {"a row added", true, [&] { rows.push_back(&MakeUI("D", *column, {100, 20})); }, {0, 60, 120, 180}},
        {"a row taken out of the layout", false,
         [&] { rows[1]->AddComponent<LayoutElement>().ignoreLayout = true; }, {0, 60, 120}},
        {"a row's height changed", false, [&] { Rt(*rows[2]).SetSizeDelta({100, 90}); }, {0, 100, 160}},
        {"the spacing changed", false, [&] { column->GetComponent<VerticalLayoutGroup>()->spacing = 0; }, {0, 90, 140}},
        {"a row moved from outside is put back", false,
         [&] {
             // Row C comes first by now. Raised by 333, it must be back at the column's top within
             // the frame, though neither a size nor the hierarchy changed.
             Vector3 p = rows[2]->transform().localPosition();
             p.y += 333;
             rows[2]->transform().SetLocalPosition(p);
         }, {0, 90, 140}},
    };
    for (const Case& c : cases) {
        const std::uint64_t walks = canvas->layoutWalkCount();
        c.change();
        Step();
        EXPECT_EQ(Tops(), c.tops) << c.what;
        // An exact count: a second walk in the same frame fails as surely as a missing one.
        EXPECT_EQ(canvas->layoutWalkCount(), walks + (c.walks ? 1 : 0)) << c.what;
    }
}

TEST_F(LayoutWork, ACanvasMovedOutFromUnderAnotherIsLaidOutAsARootFromThen)
{
    SceneObject& panel = MakeUI("Panel", canvas->gameObject(), {300, 400});
    panel.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;  // nested: laid out with the screen's
    VerticalLayoutGroup& group = panel.AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    group.childControlHeight = false;
    SceneObject& first = MakeUI("First", panel, {100, 50});
    MakeUI("Second", panel, {100, 50});
    Step();
    ASSERT_EQ(Tops(&panel), (std::vector<float>{0, 60}));

    panel.transform().SetParent(nullptr, true);
    // The move gets a frame of its own. The resize follows a frame later, so the new tops cannot
    // be a by-product of the reparenting.
    Step();
    Rt(first).SetSizeDelta({100, 80});
    Step();
    // The second row moves to 80 + 10 = 90, which it would not do if the panel had dropped out of
    // layout when it left the screen's canvas.
    EXPECT_EQ(Tops(&panel), (std::vector<float>{0, 90}));

    // And back under the screen's canvas: laid out with it again.
    panel.transform().SetParent(&canvas->transform(), true);
    Step();
    Rt(first).SetSizeDelta({100, 20});
    Step();
    EXPECT_EQ(Tops(&panel), (std::vector<float>{0, 30}));
}

TEST_F(LayoutWork, AFitterFollowsItsTextWithoutAWalk)
{
    SceneObject& label = MakeUI("Label", canvas->gameObject(), {400, 10});
    Text& text = label.AddComponent<Text>();
    text.fontSize = 30;
    text.text = "one";
    label.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    const float oneLine = Rt(label).sizeDelta().y;
    // With a height of 0 the comparison further down would pass for any positive height.
    ASSERT_GT(oneLine, 0);
    const std::uint64_t walks = canvas->layoutWalkCount();
    // Explicit breaks give three lines whatever the label's width.
    text.text = "one<br>two<br>three";
    Step();
    // A factor of 2.5 and not 3, since the distance between lines need not equal the height of a
    // single line.
    EXPECT_GT(Rt(label).sizeDelta().y, 2.5f * oneLine);
    EXPECT_EQ(canvas->layoutWalkCount(), walks);
}

TEST_F(LayoutWork, TheRootCanvasFollowsTheScreenAndItsChildrenFollowIt)
{
    SceneObject& corner = MakeUI("Corner", canvas->gameObject(), {100, 100});
    // Anchored to the top-right corner; the offset of -50 puts the 100 by 100 square flush with
    // both edges.
    Rt(corner).SetAnchors({1, 1}, {1, 1});
    Rt(corner).SetAnchoredPosition({-50, -50});
    Step();
    const Vector2 before = Rt(canvas->gameObject()).sizeDelta();
    // Only the width doubles, so the aspect ratio changes and the canvas cannot keep its old size.
    Screen::SetSize(Screen::width() * 2, Screen::height());
    Step();
    const Vector2 after = Rt(canvas->gameObject()).sizeDelta();
    EXPECT_NE(after, before);
    EXPECT_FLOAT_EQ(after.x / after.y, static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()));
    // Local positions count from the canvas's centre: half the new width leads to the right edge,
    // and 50 back from there is the square's centre.
    EXPECT_FLOAT_EQ(Rt(corner).localPosition().x, after.x * 0.5f - 50);
    EXPECT_FLOAT_EQ(Rt(corner).localPosition().y, after.y * 0.5f - 50);
}

TEST_F(LayoutWork, WorldCanvasesOnMovingCharactersCostNoWalkOnceBuilt)
{
    // A bar on its own world-space canvas over each character, built as the battle's templates build them.
    std::vector<SceneObject*> characters;
    std::vector<Canvas*> bars;
    for (int i = 0; i < 200; ++i) {
        SceneObject& character = SceneObject::Create("Character");
        auto bar = SceneObject::CreateDormantUI("Bar");
        Rt(*bar).SetSizeDelta({170, 26});
        Rt(*bar).SetAnchoredPosition({0, 120});
        // Taken while bar still holds the object. The later std::move hands it to the character
        // and leaves bar unusable, but the object lives on and the stored pointer is read at the
        // end.
        Canvas& c = bar->AddComponent<Canvas>();
        c.renderMode = CanvasRenderMode::WorldSpace;
        auto fill = SceneObject::CreateDormantUI("Fill");
        Rt(*fill).StretchToParent();
        bar->AddChild(std::move(fill));
        character.AddChild(std::move(bar));
        characters.push_back(&character);
        bars.push_back(&c);
    }
    // The new canvases are built in this frame, so the count is read after it.
    Step();
    // Asked of UILayout and not of one canvas, because 200 canvases are in play here.
    const std::uint64_t walks = UILayout::treeWalkCount();
    for (int frame = 0; frame < 10; ++frame) {
        for (SceneObject* c : characters) {
            Vector3 p = c->transform().localPosition();
            p.x -= 3;
            c->transform().SetLocalPosition(p);
        }
        Step();
    }
    EXPECT_EQ(UILayout::treeWalkCount(), walks);
    // The characters have moved 10 * 3 = 30 to the left by now, and the bar must still be 120
    // above its own.
    EXPECT_EQ(bars[7]->transform().position(), characters[7]->transform().position() + Vector3(0, 120, 0));
}
