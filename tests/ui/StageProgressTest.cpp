/*
 * Builds the stage strip with its room markers, the stage border and the cash bar from bare scene
 * objects, then steps time by hand to read them at chosen moments. On the strip, Init makes the
 * markers, and UpdateProgress or OpenRoom opens them, whereas SetStageRoom moves the fill alone.
 * The tests compare the state of all markers as one short string, such as "oo." for two open out
 * of three.
 */
#include <gtest/gtest.h>

#include "battle/StageBorder.h"
#include "battle/StageRoomPoint.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CashBar.h"
#include "ui/StageProgress.h"
#include "ui/widgets/WidgetFixture.h"

namespace {
class StageStrip : public WidgetTest {
protected:
    // An 800-wide strip with its fill, the rooms' parent and an inactive marker template beside it.
    StageProgress& MakeStrip()
    {
        SceneObject& strip = MakeUI("StageProgress", canvas->gameObject(), {800, 40});
        // Kept inactive until the end, so that StageProgress wakes with its fill, container and
        // template already set.
        strip.SetActive(false);
        Image& fill = MakeUI("Fill", strip, {800, 40}).AddComponent<Image>();
        fill.type = ImageType::Filled;
        fill.fillMethod = FillMethod::Horizontal;
        fill.fillAmount = 0;
        SceneObject& rooms = MakeUI("Rooms", strip, {800, 40});
        Rt(rooms).SetAnchors({0, 0.5f}, {0, 0.5f});
        SceneObject& point = MakeUI("RoomPoint", strip, {64, 64});
        // Anchored at the middle of the left edge, so a marker's anchored x is its distance from
        // the start of the strip.
        Rt(point).SetAnchors({0, 0.5f}, {0, 0.5f});
        Image& circle = point.AddComponent<Image>();
        Image& icon = MakeUI("Icon", point, {40, 40}).AddComponent<Image>();
        auto& marker = point.AddComponent<StageRoomPoint>();
        marker.circleImage = &circle;
        marker.roomIcon = &icon;
        // The template stays switched off; the markers that Init makes from it are expected to be
        // active.
        point.SetActive(false);
        auto& progress = strip.AddComponent<StageProgress>();
        progress.fillImage = &fill;
        progress.roomsContainer = &rooms.transform();
        progress.stageRoomPointTemplate = &marker;
        strip.SetActive(true);
        return progress;
    }
    static std::string Opened(const StageProgress& aStrip)
    {
        std::string s;
        for (const auto& p : aStrip.points()) s += p->opened() ? 'o' : '.';
        return s;
    }
};
} // namespace

TEST_F(StageStrip, RoomsDivideTheStripAndOpenAsTheFillPassesThem)
{
    StageProgress& strip = MakeStrip();
    const Sprite* icons[] = {Sprites::Get("ui/star"), Sprites::Get("ui/gem"), Sprites::Get("ui/chest")};
    strip.Init({icons[0], icons[1], icons[2]});
    ASSERT_EQ(strip.points().size(), 3u);
    // Three rooms cut the 800 units into four parts of 200, so room i sits at 200 × (i + 1) and no
    // room lies on either end.
    const float expected[] = {200, 400, 600};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Rt(*strip.points()[static_cast<std::size_t>(i)]).anchoredPosition().x, expected[i]);
        EXPECT_TRUE(strip.points()[static_cast<std::size_t>(i)]->gameObject().activeInHierarchy());
    }

    struct Case {
        float fill;
        const char* opened;
    };
    // The markers stand at fills of 0.25, 0.5 and 0.75. Reaching 0.25 exactly is enough to open
    // the first, and going back from 0.5 to 0.4 closes nothing.
    const Case cases[] = {{0.1f, "..."}, {0.25f, "o.."}, {0.5f, "oo."}, {0.4f, "oo."}, {1.0f, "ooo"}};
    for (const Case& c : cases) {
        strip.UpdateProgress(c.fill);
        EXPECT_EQ(Opened(strip), c.opened) << c.fill;
    }

    // A new stage starts over with fresh markers, the old ones gone.
    strip.Init({icons[0], icons[1]});
    // Gives the old markers a step to be destroyed, since the child count below must be 2 and not
    // 5.
    Step();
    EXPECT_EQ(Opened(strip), "..");
    EXPECT_EQ(strip.roomsContainer->childCount(), 2);
    EXPECT_FLOAT_EQ(strip.distance(), 800.0f / 3.0f);
}

TEST_F(StageStrip, TheFillMovesToARoomOverTimeWithoutOpeningItAndBadRoomsAreErrors)
{
    StageProgress& strip = MakeStrip();
    strip.Init({nullptr, nullptr, nullptr});
    // The target is the room number over the number of parts, here 2 / 4 = 0.5. Half of the
    // one-second move therefore reads 0.25.
    strip.SetStageRoom(2, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(strip.fillImage->fillAmount, 0.25f, 0.01f);  // linear
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(strip.fillImage->fillAmount, 0.5f);
    // The fill now stands where UpdateProgress would have opened two markers, but a timed move
    // leaves them closed.
    EXPECT_EQ(Opened(strip), "...");
    strip.SetStageRoom(0, 0.5f);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(strip.fillImage->fillAmount, 0.0f);

    // Rooms count from zero, so 1 is the middle marker. With three rooms, 3 and -1 are both out of
    // range: each logs an error and opens nothing.
    strip.OpenRoom(1);
    EXPECT_EQ(Opened(strip), ".o.");
    LogCapture log;
    strip.OpenRoom(3);
    strip.OpenRoom(-1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(Opened(strip), ".o.");
}

TEST_F(StageStrip, AMarkerOpensOnceWithItsColourAndIconAndAPop)
{
    StageProgress& strip = MakeStrip();
    const Sprite* star = Sprites::Get("ui/star");
    strip.Init({star});
    StageRoomPoint& point = *strip.points()[0];
    point.openedColor = Color(1, 0.5f, 0, 1);
    point.openedIconColor = Color(0, 1, 0, 1);
    // The marker holds its icon back until it opens, so the room's kind stays hidden before that.
    EXPECT_EQ(point.roomIcon->sprite, nullptr);
    point.Open();
    EXPECT_TRUE(point.opened());
    Step(1, 0.01f);
    Step(1, 0.2f);
    // About 0.2 seconds in, the pop is at its largest; the 0.3 seconds stepped below bring it back
    // to normal size.
    EXPECT_NEAR(point.transform().localScale().x, StageRoomPoint::OPEN_SCALE, 1e-3);
    EXPECT_EQ(point.circleImage->color, point.openedColor);
    EXPECT_EQ(point.roomIcon->sprite, star);
    EXPECT_EQ(point.roomIcon->color, point.openedIconColor);
    Step(2, 0.15f);
    EXPECT_NEAR(point.transform().localScale().x, 1.0f, 1e-3);

    // Opening again changes nothing.
    point.roomIcon->sprite = nullptr;
    // The sprite was cleared just above, so a second opening that did any work would put the star
    // back.
    point.Open();
    Step(4, 0.15f);
    EXPECT_EQ(point.roomIcon->sprite, nullptr);
    EXPECT_FLOAT_EQ(point.transform().localScale().x, 1.0f);
}

TEST_F(StageStrip, TheBorderPopsUpAndFoldsAway)
{
    SceneObject& o = SceneObject::Create("Border");
    auto& border = o.AddComponent<StageBorder>();
    // The border has zero scale as soon as it is added, before any Show.
    EXPECT_EQ(o.transform().localScale(), Vector3::zero);
    border.Show();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
    border.Hide();
    Step(1, 0.01f);
    Step(1, 0.15f);
    EXPECT_GT(o.transform().localScale().x, 1.0f);  // backs up before it goes
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.0f);
}

TEST_F(StageStrip, TheCashBarGlidesToItsValueAndSnapsWhenClose)
{
    SceneObject& o = MakeUI("Cash", canvas->gameObject());
    Text& label = o.AddComponent<Text>();
    auto& bar = o.AddComponent<CashBar>();
    bar.label = &label;
    bar.animateSpeed = 5;
    bar.SetValue(42);
    EXPECT_EQ(label.text, "42");
    bar.SetValueAnimated(142);
    // Value() gives the target at once, while displayValue() and the label follow over time.
    EXPECT_FLOAT_EQ(bar.Value(), 142);
    Step(1, 0.1f);  // half way: 42 × 0.5 + 142 × 0.5
    EXPECT_FLOAT_EQ(bar.displayValue(), 92);
    EXPECT_EQ(label.text, "92");
    // Each step halves what is left, so ten more would turn the remaining 50 into about 0.05.
    // Reaching exactly 142 takes the final snap, which also ends the animation.
    Step(10, 0.1f);
    EXPECT_FLOAT_EQ(bar.displayValue(), 142);
    EXPECT_FALSE(bar.isAnimating());
    EXPECT_EQ(label.text, "142");
    bar.SetValueAnimated(142.000001f);  // no real change: no count
    EXPECT_FALSE(bar.isAnimating());
    bar.Show(false);
    EXPECT_FALSE(o.activeSelf());
}
