/*
 * Drives buttons, toggles, toggle groups and sliders through their public calls and checks the
 * state, the look and the notifications that result. Widgets are built on one canvas per test,
 * which is also where a canvas group or toggle group is attached when a test needs one above them.
 * Listeners append to local logs, so the tests can check the order and the absence of calls as
 * well as the final value. Effects that depend on time or on a parent's state need frames to be
 * stepped before they are checked.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/UiFixture.h"

namespace {
class Widgets : public UiTest {
protected:
    // Builds a widget of type T on a canvas that is made on first use. The Image goes on before T,
    // and the tint test relies on the button having a target graphic without assigning one.
    template <class T>
    T& Widget(const char* aName)
    {
        if (!canvas) canvas = &MakeCanvas();
        SceneObject& o = MakeUI(aName, canvas->gameObject());
        o.AddComponent<Image>();
        return o.AddComponent<T>();
    }
    // Null until the first widget is built or a test fills it in itself; later widgets of the same
    // test share it.
    Canvas* canvas = nullptr;
};
} // namespace

TEST_F(Widgets, ButtonListenersMayRemoveThemselvesWhileTheClickRuns)
{
    Subscriptions listening;
    Button& b = Widget<Button>("Ok");
    std::vector<std::string> calls;
    // Declared before the connection is made, so that the listener can capture it and drop its own
    // connection while it is running. The listener after it must still be reached in that same
    // click.
    Subscription once;
    once = b.onClick.Connect([&] {
        calls.push_back("once");
        once.Reset();
    });
    listening += b.onClick.Connect([&] { calls.push_back("always"); });
    b.Click();
    b.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always"}));
}

TEST_F(Widgets, ButtonDoesNotClickWhenItOrAGroupAboveIsNotInteractable)
{
    Subscriptions listening;
    Button& b = Widget<Button>("Buy");
    int clicks = 0;
    listening += b.onClick.Connect([&] { ++clicks; });
    // Each obstacle is lifted before the next is set up, so the three blocked clicks test the
    // button's own flag, the group above and the inactive object separately. The fourth click,
    // with nothing in the way, is the one counted.
    b.SetInteractable(false);
    b.Click();
    b.SetInteractable(true);
    auto& group = canvas->gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    b.Click();
    group.interactable = true;
    b.gameObject().SetActive(false);
    b.Click();
    b.gameObject().SetActive(true);
    b.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ButtonTintsItsGraphicByState)
{
    Button& b = Widget<Button>("Tint");
    b.colors.fadeDuration = 0.1f;
    Graphic* g = b.targetGraphic.Get();
    ASSERT_NE(g, nullptr);
    PointerEventData data;
    // Entering and then pressing follows the order of a real pointer, and the pressed state wins
    // over the highlight while both hold.
    b.OnPointerEnter(data);
    b.OnPointerDown(data);
    EXPECT_EQ(b.currentSelectionState(), SelectionState::Pressed);
    Step(10);  // the fade runs in real time
    EXPECT_TRUE(Color::Approximately(g->tint(), b.colors.pressedColor, 1e-4f));
    b.OnPointerUp(data);
    b.OnPointerExit(data);
    b.SetInteractable(false);
    EXPECT_EQ(b.currentSelectionState(), SelectionState::Disabled);
    Step(10);
    EXPECT_TRUE(Color::Approximately(g->tint(), b.colors.disabledColor, 1e-4f));
    // A canvas group turning the button off is noticed on the next frame.
    b.SetInteractable(true);
    canvas->gameObject().AddComponent<CanvasGroup>().interactable = false;
    Step();
    EXPECT_EQ(b.currentSelectionState(), SelectionState::Disabled);
}

TEST_F(Widgets, ButtonSpriteSwapShowsTheStateSprite)
{
    Button& b = Widget<Button>("Swap");
    b.transition = SelectableTransition::SpriteSwap;
    b.spriteState.pressedSprite = Sprites::Get("test/star");
    b.spriteState.disabledSprite = Sprites::Get("test/ring");
    Image* img = b.image();
    img->sprite = Sprites::Get("test/panel");
    PointerEventData data;
    b.OnPointerEnter(data);
    b.OnPointerDown(data);
    EXPECT_EQ(img->activeSprite(), b.spriteState.pressedSprite);
    b.OnPointerUp(data);
    // The pointer is still inside, so the button is highlighted rather than normal. Sprite swaps
    // show at once, with no frames to step as there are for the tint fade.
    EXPECT_EQ(img->activeSprite(), img->sprite);  // highlighted has no sprite of its own
    b.SetInteractable(false);
    EXPECT_EQ(img->activeSprite(), b.spriteState.disabledSprite);
}

TEST_F(Widgets, ToggleNotifiesOnlyRealChanges)
{
    Subscriptions listening;
    Toggle& t = Widget<Toggle>("Sound");
    std::vector<bool> seen;
    listening += t.onValueChanged.Connect([&](bool aOn) { seen.push_back(aOn); });
    // Starting on is what makes the first SetIsOn(true) a non-change. After that, one off is
    // reported, its repeat is not, the silent on is not, and the click turns it off again, which
    // gives two false entries.
    ASSERT_TRUE(t.isOn());
    t.SetIsOn(true);
    t.SetIsOn(false);
    t.SetIsOn(false);
    t.SetIsOnWithoutNotify(true);
    t.Click();
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_FALSE(t.isOn());
    t.SetInteractable(false);
    t.Click();
    EXPECT_FALSE(t.isOn());
}

TEST_F(Widgets, ToggleGroupKeepsExactlyOneOn)
{
    Subscriptions listening;
    // Made here rather than by the first Widget call, because the group has to exist on the canvas
    // before the toggles join it.
    canvas = &MakeCanvas();
    ToggleGroup& group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::string log;
    for (const char* name : {"weapons", "consumables", "extras"}) {
        Toggle& t = Widget<Toggle>(name);
        // New toggles start on. Switching them off silently before they join leaves the group with
        // none on, which is the state its first frame has to repair.
        t.SetIsOnWithoutNotify(false);
        t.SetGroup(&group);
        listening += t.onValueChanged.Connect([&log, name](bool aOn) { log += std::string(name) + (aOn ? "+ " : "- "); });
        tabs.push_back(&t);
    }
    Step();  // the group's first frame switches its first toggle on
    EXPECT_TRUE(tabs[0]->isOn());
    EXPECT_EQ(log, "weapons+ ");

    log.clear();
    tabs[1]->SetIsOn(true);
    // The toggle being replaced reports first, so a listener sees the old tab close before the new
    // one opens.
    EXPECT_EQ(log, "weapons- consumables+ ");
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{tabs[1]}));

    log.clear();
    tabs[1]->SetIsOn(false);  // the last one on stays on
    // A click is refused just like the direct call while allowSwitchOff is false, and neither one
    // notifies.
    tabs[1]->Click();
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_EQ(log, "");

    group.allowSwitchOff = true;
    tabs[1]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    tabs[2]->SetIsOnWithoutNotify(true);
    // Being exclusive does not depend on notifying: switching this one on silently also switches
    // the third one off, and the log gains nothing from it.
    tabs[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{tabs[0]}));
    EXPECT_EQ(log, "consumables- ");
}

TEST_F(Widgets, ToggleShowsItsCheckmarkWhileOn)
{
    Toggle& t = Widget<Toggle>("Music");
    Image& check = MakeUI("Check", t.gameObject()).AddComponent<Image>();
    t.graphic = &check;
    // The toggle starts on, so going off first makes both calls real changes. The component is
    // switched, not the object that carries it.
    t.SetIsOn(false);
    EXPECT_FALSE(check.enabled());
    t.SetIsOn(true);
    EXPECT_TRUE(check.enabled());
}

TEST_F(Widgets, SliderClampsRoundsAndNotifiesOnlyOnChange)
{
    Subscriptions listening;
    Slider& s = Widget<Slider>("Volume");
    std::vector<float> seen;
    listening += s.onValueChanged.Connect([&](float aValue) { seen.push_back(aValue); });
    s.SetMinValue(0);
    s.SetMaxValue(10);
    struct Case {
        float in;
        bool whole;
        float out;
    };
    // Values are clamped to 0..10, and whole numbers round halves to the even neighbour: 2.5 gives
    // 2 but 3.5 gives 4. NaN, which compares false with both limits, ends at the minimum.
    const Case cases[] = {{5.5f, false, 5.5f},  {12, false, 10},      {-3, false, 0},     {2.4f, true, 2},
                          {2.5f, true, 2},      {3.5f, true, 4},      {9.7f, true, 10},   {NAN, false, 0}};
    for (const Case& c : cases) {
        s.SetWholeNumbers(c.whole);
        s.SetValueWithoutNotify(c.in);
        EXPECT_FLOAT_EQ(s.value(), c.out) << c.in << (c.whole ? " whole" : "");
    }
    // Drops whatever the setup and the range changes reported, so the list below holds the
    // following calls alone.
    seen.clear();
    s.SetWholeNumbers(false);
    s.SetValue(4);
    s.SetValue(4);
    s.SetValue(40);
    s.SetValueWithoutNotify(1);
    s.SetMaxValue(0.5f);  // the value follows the range, and says so
    // The repeated 4 is silent, 40 is reported as the clamped 10, and the silent 1 is missing.
    // Lowering the maximum to 0.5 then pulls that 1 down and reports it.
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 0.5f}));
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1.0f);
}

TEST_F(Widgets, SliderStretchesItsFillToTheValue)
{
    Slider& s = Widget<Slider>("Progress");
    SceneObject& area = MakeUI("FillArea", s.gameObject());
    Rt(area).StretchToParent();
    RectTransform& fill = Rt(MakeUI("Fill", area));
    s.fillRect = &fill;
    s.SetMaxValue(4);
    s.SetValue(1);
    EXPECT_EQ(fill.anchorMin().x, 0.0f);
    EXPECT_EQ(fill.anchorMax().x, 0.25f);
    // From top to bottom the fill hangs from the upper edge, so 3 of 4 covers y from 1 - 0.75 =
    // 0.25 up to 1. The new direction shows with the SetValue that follows.
    s.direction = Slider::Direction::TopToBottom;
    s.SetValue(3);
    EXPECT_FLOAT_EQ(fill.anchorMin().y, 0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMax().y, 1.0f);
}
