/*
 * Pushes made-up input events into the queue and checks what buttons, sliders, scroll views and
 * drag handlers make of them. Events wait until the next Step, which handles them in the order
 * pushed, so a whole gesture can fit in one frame. Probe components write the calls they receive
 * to one list in the fixture, and comparing that list as a string checks the order across objects
 * as well. Tests about what can be hit skip the events and ask PointerInput::Raycast directly.
 */
#include <gtest/gtest.h>

#include "platform/InputEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "support/UiFixture.h"
#include "ui/anim/UIAnimator.h"

namespace {
// Writes every pointer call it gets as "name.Call", plus what the call saw.
class Probe final : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IDropHandler {
public:
    // Not owned; while it is null the probe records no calls.
    std::vector<std::string>* sink = nullptr;
    // Sum of the deltas over all drag calls so far.
    Vector2 dragged;
    // Stays empty until a drag ends, then holds the name of the object under the pointer, or
    // "nothing".
    std::string underAtEnd;

    void OnPointerDown(PointerEventData&) override { Log("Down"); }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData&) override { Log("Click"); }
    void OnBeginDrag(PointerEventData&) override { Log("BeginDrag"); }
    void OnDrag(PointerEventData& aData) override
    {
        dragged += aData.delta;
        Log("Drag");
    }
    void OnEndDrag(PointerEventData& aData) override
    {
        SceneObject* under = aData.pointerCurrentRaycast.Get();
        underAtEnd = under ? under->GetName() : "nothing";
        Log("EndDrag");
    }
    void OnDrop(PointerEventData& aData) override
    {
        Log("Drop(" + (aData.pointerDrag ? aData.pointerDrag->GetName() : std::string("?")) + ")");
    }

private:
    void Log(const std::string& aWhat)
    {
        // The object's name goes in front because several probes share one sink.
        if (sink) sink->push_back(gameObject().GetName() + "." + aWhat);
    }
};

class Pointers : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        canvas = &MakeCanvas();
        // Areas on this canvas are found through this raycaster; with it disabled a raycast
        // returns null.
        canvas->gameObject().AddComponent<GraphicRaycaster>();
    }
    // A hit area centred at a point in reference units (the canvas is the screen at 1080 x 1920).
    SceneObject& Area(const char* aName, Vector2 aCentre, Vector2 aSize, SceneObject* aParent = nullptr)
    {
        SceneObject& o = MakeUI(aName, aParent ? *aParent : canvas->gameObject(), aSize);
        // Anchoring to the parent's bottom-left corner makes the anchored position equal to a
        // screen point. With aParent given, the centre counts from that parent's corner instead.
        Rt(o).SetAnchors({0, 0}, {0, 0});
        Rt(o).SetAnchoredPosition(aCentre);
        // The image is what a raycast hits; without a raycast target the area would be
        // transparent.
        o.AddComponent<Image>();
        return o;
    }
    Probe& ProbeOn(SceneObject& aObject)
    {
        Probe& p = aObject.AddComponent<Probe>();
        p.sink = &calls;
        return p;
    }
    static void Push(InputEventType aType, Vector2 aAt)
    {
        InputEvent e;
        e.type = aType;
        e.position = aAt;
        InputQueue::Push(e);
    }
    void Tap(Vector2 aAt)
    {
        Push(InputEventType::PointerDown, aAt);
        // Press and release arrive in the same frame, and that still has to count as a click.
        Push(InputEventType::PointerUp, aAt);
        Step();
    }
    std::string Calls() const
    {
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }

    Canvas* canvas = nullptr;
    std::vector<std::string> calls;
};
} // namespace

TEST_F(Pointers, ATapClicksTheButtonUnderItAndOnlyThatOne)
{
    Subscriptions listening;
    Button& buy = Area("Buy", {300, 300}, {200, 100}).AddComponent<Button>();
    Button& over = Area("Over", {300, 300}, {100, 50}).AddComponent<Button>();  // later sibling: on top
    int buyClicks = 0, overClicks = 0;
    listening += buy.onClick.Connect([&] { ++buyClicks; });
    listening += over.onClick.Connect([&] { ++overClicks; });
    Tap({300, 300});
    // Buy reaches from 200 to 400 and Over from 250 to 350, so x = 220 is on Buy alone, while the
    // tap at 300 went to Over and not through to Buy.
    Tap({220, 300});
    Tap({500, 300});  // nothing there
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(buyClicks, 1);
    EXPECT_TRUE(InputQueue::Empty());

    // Press on the button, release elsewhere (or the reverse): no click.
    Push(InputEventType::PointerDown, {220, 300});
    Push(InputEventType::PointerUp, {700, 300});
    Push(InputEventType::PointerDown, {700, 300});
    Push(InputEventType::PointerUp, {220, 300});
    // Both half taps run in this one frame, and a press from the first must not pair up with the
    // release of the second.
    Step();
    EXPECT_EQ(buyClicks, 1);
}

TEST_F(Pointers, TheButtonShowsItsPressWhileTheFingerIsOnIt)
{
    Button& b = Area("Hold", {300, 300}, {200, 100}).AddComponent<Button>();
    Push(InputEventType::PointerDown, {300, 300});
    Step();
    EXPECT_EQ(b.currentSelectionState(), SelectionState::Pressed);
    // The button covers y 250 to 350, so at 900 the finger is well outside it although it is still
    // down.
    Push(InputEventType::PointerMove, {305, 900});  // slides off
    Step();
    EXPECT_EQ(b.currentSelectionState(), SelectionState::Normal);
    Push(InputEventType::PointerUp, {305, 900});
    Step();
    EXPECT_EQ(b.currentSelectionState(), SelectionState::Normal);
}

TEST_F(Pointers, DraggingBeginsPastTheThresholdAndEndsOverWhatLiesBelow)
{
    SceneObject& cell = Area("Cell", {500, 500}, {200, 200});
    ProbeOn(cell);
    SceneObject& item = Area("Item", {200, 500}, {100, 100});
    // With a canvas and raycaster of its own the item can be made transparent by itself; switching
    // off the shared raycaster would hide the cell too.
    item.AddComponent<Canvas>().overrideSorting = true;
    GraphicRaycaster& itemRaycaster = item.AddComponent<GraphicRaycaster>();
    Probe& probe = ProbeOn(item);

    Push(InputEventType::PointerDown, {200, 500});
    Push(InputEventType::PointerMove, {209, 500});  // 9: not yet a drag
    Step();
    EXPECT_EQ(Calls(), "Item.Down");
    // The threshold lies between 9 and 11 units. Crossing it sends BeginDrag and the first Drag
    // from the same move.
    Push(InputEventType::PointerMove, {211, 500});
    Step();
    EXPECT_EQ(Calls(), "Item.Down Item.BeginDrag Item.Drag");
    // While dragged, the item lets the pointer through to the cell below it.
    itemRaycaster.SetEnabled(false);
    // This move is (289, 20) from (211, 500). With the 2 from 209 to 211 the sum is (291, 20).
    Push(InputEventType::PointerMove, {500, 520});
    Push(InputEventType::PointerUp, {500, 520});
    Step();
    // On release the order is Up, then Drop on the cell, then EndDrag, so the target hears of the
    // drop before the item ends its drag. The item gets no Click after a drag.
    EXPECT_EQ(Calls(), "Item.Down Item.BeginDrag Item.Drag Item.Drag Item.Up Cell.Drop(Item) Item.EndDrag");
    // Each drag step carries the movement since the last event: the 9 before the drag began are not in it.
    EXPECT_EQ(probe.dragged, Vector2(291, 20));
    EXPECT_EQ(probe.underAtEnd, "Cell");
}

TEST_F(Pointers, GroupsThatDoNotBlockAndNonTargetsAreTransparent)
{
    SceneObject& back = Area("Back", {540, 960}, {400, 400});
    SceneObject& glass = Area("Glass", {540, 960}, {400, 400});
    // Both areas cover the same square; Glass is the later sibling and so lies on top.
    EXPECT_EQ(PointerInput::Raycast(*scene, {540, 960}), &glass);
    // The group sits on Glass, and Back is its sibling, not its child, so Back can still be hit.
    glass.AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(PointerInput::Raycast(*scene, {540, 960}), &back);
    back.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(PointerInput::Raycast(*scene, {540, 960}), nullptr);
    // A whole canvas goes dark to the pointer when its raycaster is off.
    back.GetComponent<Image>()->raycastTarget = true;
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(PointerInput::Raycast(*scene, {540, 960}), nullptr);
}

TEST_F(Pointers, OutsideAMaskNothingIsHit)
{
    SceneObject& view = Area("View", {540, 960}, {200, 200});
    view.AddComponent<RectMask2D>();
    // Centred in the view, the row spans x 240 to 840 while the mask shows 440 to 640. The point
    // at 780 is thus on the row but outside the view, which is not hit there either.
    SceneObject& row = MakeUI("Row", view, {600, 50});
    row.AddComponent<Image>();
    EXPECT_EQ(PointerInput::Raycast(*scene, {540, 960}), &row);
    EXPECT_EQ(PointerInput::Raycast(*scene, {780, 960}), nullptr);  // on the row, but clipped away
}

TEST_F(Pointers, SlidersFollowTheFingerAndScrollViewsScroll)
{
    Slider& s = Area("Slider", {540, 300}, {400, 40}).AddComponent<Slider>();
    s.SetMaxValue(100);
    s.SetWholeNumbers(true);
    // The slider runs from 340 to 740, so the press at 440 gives 100 / 400 * 100 = 25, before any
    // move. The later move to 640 gives 75.
    Push(InputEventType::PointerDown, {440, 300});  // a quarter along
    Step();
    EXPECT_FLOAT_EQ(s.value(), 25);
    Push(InputEventType::PointerMove, {640, 300});
    Push(InputEventType::PointerUp, {640, 300});
    Step();
    EXPECT_FLOAT_EQ(s.value(), 75);

    SceneObject& view = Area("Scroll", {540, 1200}, {400, 400});
    view.AddComponent<RectMask2D>();
    SceneObject& content = MakeUI("Content", view, {400, 1000});
    Rt(content).SetAnchors({0, 1}, {1, 1});
    Rt(content).SetPivot({0.5f, 1});
    // The anchors stretch along the view's top edge, so a width delta of 0 means as wide as the
    // view, while the height stays a plain 1000.
    Rt(content).SetSizeDelta({0, 1000});
    Rt(content).SetAnchoredPosition({0, 0});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &Rt(content);
    scroll.movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the content rests where the finger let go, which allows exact comparisons.
    scroll.inertia = false;
    Push(InputEventType::PointerDown, {540, 1100});
    Push(InputEventType::PointerMove, {540, 1150});
    Push(InputEventType::PointerMove, {540, 1400});
    Push(InputEventType::PointerUp, {540, 1400});
    Step();
    // The content follows the finger from where it pressed.
    EXPECT_FLOAT_EQ(Rt(content).anchoredPosition().y, 300);
    Push(InputEventType::PointerDown, {540, 1100});
    // Another 800 on top of 300 would be 1100, but content of 1000 in a view of 400 can move by
    // 600 at most.
    Push(InputEventType::PointerMove, {540, 1900});
    Push(InputEventType::PointerUp, {540, 1900});
    Step();
    EXPECT_FLOAT_EQ(Rt(content).anchoredPosition().y, 600);  // clamped at the bottom of the content
    // 0 is the bottom end of the scroll range.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
}

TEST_F(Pointers, AppEventsPauseResumeAndQuitTheScene)
{
    Subscriptions listening;
    SceneObject& o = SceneObject::Create("Saver");
    o.AddComponent<Recorder>("saver");
    Step();
    std::vector<InputKey> keys;
    listening += PointerInput::EventAppInput().Connect([&](const InputEvent& e) {
        if (e.type == InputEventType::KeyDown) keys.push_back(e.key);
    });
    // Drops what the recorder logged in the first frame, so the journal holds just the reactions
    // to the events below.
    journal.Clear();
    for (InputEventType t : {InputEventType::FocusLost, InputEventType::Minimized, InputEventType::Restored,
                             InputEventType::KeyDown, InputEventType::QuitRequested}) {
        InputEvent e;
        e.type = t;
        // Set on all five events, yet a single key is expected, because the listener filters on
        // KeyDown.
        e.key = InputKey::Escape;
        InputQueue::Push(e);
    }
    Step();
    // Losing focus and being minimized, one after the other, give one Pause, not two.
    EXPECT_EQ(journal.Joined(), "saver.Pause saver.Resume saver.Quit");
    EXPECT_TRUE(scene->HasQuit());
    EXPECT_EQ(keys, (std::vector<InputKey>{InputKey::Escape}));
}

TEST_F(Pointers, AWobblyTapIsStillATapAndAHiddenViewTakesNoTaps)
{
    SceneObject& view = Area("View", {540, 960}, {600, 600});
    SceneObject& button = Area("Button", {0, 0}, {300, 120}, &view);
    // Moves the anchors to the view's centre. The anchored position of (0, 0) then means the
    // middle of the view, which is where the taps land.
    Rt(button).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ProbeOn(button);
    Push(InputEventType::PointerDown, {540, 960});
    Push(InputEventType::PointerMove, {545, 958});  // a 5-unit wobble
    Push(InputEventType::PointerUp, {544, 957});
    Step();
    EXPECT_EQ(Calls(), "Button.Down Button.Up Button.Click");

    // The view hides with a fade and stays active: from the moment the hide starts it must not take taps.
    UIAnimation hide(UIAnimationType::Hide);
    hide.fade.enabled = true;
    hide.fade.duration = 0.3f;
    UIAnimator::Play(*view.rectTransform(), hide, UIRestValues{}, false, nullptr, nullptr);
    // Clears the calls of the first tap, so that an empty string proves the taps after the hide
    // were refused.
    calls.clear();
    Tap({540, 960});
    EXPECT_EQ(Calls(), "");
    Step(30);  // the fade has ended; the view is still active and still takes nothing
    // Rules out the simple explanation: the view is still active, so it is not deactivation that
    // keeps the taps away.
    EXPECT_TRUE(view.activeInHierarchy());
    Tap({540, 960});
    EXPECT_EQ(Calls(), "");
}
