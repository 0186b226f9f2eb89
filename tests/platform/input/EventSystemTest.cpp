/*
 * Feeds pointer samples to the event system and checks which components receive which events, and
 * in what order. Objects are listed as rectangles in one of two raycasters, each sample is
 * submitted and followed by one step, and the event system picks among the hits and calls the
 * handlers. Probe components write to a log shared through a static pointer, which the fixture
 * sets before a test and clears afterwards.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Rect.h"
#include "platform/input/BaseRaycaster.h"
#include "platform/input/EventSystem.h"
#include "support/EngineFixture.h"

namespace {
// Hits objects by rectangles, standing in for a canvas.
struct BoxRaycaster : BaseRaycaster {
    struct Box {
        Ref<SceneObject> object;
        Rect rect;
        int depth;
    };
    std::vector<Box> boxes;
    int sortingOrder = 0;
    void Raycast(const PointerEventData& aData, std::vector<RaycastResult>& aResults) override
    {
        // Adds every box under the pointer in list order, without sorting; choosing the front-most
        // hit is left to the event system.
        for (const auto& b : boxes)
            if (b.object && b.rect.Contains(aData.position)) {
                RaycastResult r;
                r.object = b.object;
                r.module = Ref<BaseRaycaster>(this);
                r.sortingOrder = sortingOrder;
                r.depth = b.depth;
                aResults.push_back(r);
            }
    }
};

// Records the press, drag and drop events it gets, so a test can compare their whole sequence.
struct Probe : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler,
               IDragHandler, IEndDragHandler, IDropHandler, IPointerEnterHandler, IPointerExitHandler {
    // Say uses this without a null check, so it must be set before any event can reach a Probe.
    inline static std::vector<std::string>* log = nullptr;
    std::string name = "probe";
    void Say(const std::string& aWhat, PointerEventData& aData)
    {
        // This is the object under the pointer at that moment, which during a drag can differ from
        // the one receiving the event.
        SceneObject* under = aData.currentObject();
        log->push_back(name + "." + aWhat + "@" + (under ? under->GetName() : "none"));
    }
    void OnPointerDown(PointerEventData& d) override { Say("down", d); }
    void OnPointerUp(PointerEventData& d) override { Say("up", d); }
    void OnPointerClick(PointerEventData& d) override { Say("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Say("begin", d); }
    void OnDrag(PointerEventData& d) override { Say("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Say("end", d); }
    void OnDrop(PointerEventData& d) override { Say("drop", d); }
    // Enter and exit are accepted but not logged, which keeps them out of the expected sequences.
    void OnPointerEnter(PointerEventData&) override {}
    void OnPointerExit(PointerEventData&) override {}
};
// Takes clicks but has no press handler, so a click must not depend on the object also handling
// the press.
struct ClickOnly : Component, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Sets up an event system and two raycasters, with upper in front of lower through its higher
// sorting order.
class Pointer : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Probe::log = &log;
        auto& es = SceneObject::Create("EventSystem");
        events = &es.AddComponent<EventSystem>();
        lower = &SceneObject::Create("lowerCanvas").AddComponent<BoxRaycaster>();
        upper = &SceneObject::Create("upperCanvas").AddComponent<BoxRaycaster>();
        upper->sortingOrder = 10;
    }
    void TearDown() override
    {
        // The log belongs to the fixture and dies with it, so the static pointer must not outlive
        // the test.
        Probe::log = nullptr;
        EngineTest::TearDown();
    }
    SceneObject& Box(BoxRaycaster& aCanvas, const std::string& aName, Rect aRect, int aDepth = 0)
    {
        auto& o = SceneObject::Create(aName);
        aCanvas.boxes.push_back({Ref<SceneObject>(o), aRect, aDepth});
        return o;
    }
    void Send(PointerSample::Kind aKind, float aX, float aY)
    {
        // Stepping after every sample keeps press, move and release in separate steps.
        EventSystem::Submit({aKind, Vector2(aX, aY)});
        Step();
    }
    std::vector<std::string> log;
    EventSystem* events = nullptr;
    BoxRaycaster* lower = nullptr;
    BoxRaycaster* upper = nullptr;
};
} // namespace

TEST_F(Pointer, TapCallsClickOnceAndAWobbleBelowTheThresholdIsStillATap)
{
    auto& button = Box(*lower, "button", Rect{0, 0, 100, 100});
    auto& clicks = button.AddComponent<ClickOnly>();
    Send(PointerSample::Kind::Down, 50, 50);
    Send(PointerSample::Kind::Up, 50, 50);
    EXPECT_EQ(clicks.clicks, 1);
    Send(PointerSample::Kind::Down, 50, 50);
    Send(PointerSample::Kind::Move, 54, 53);  // 5 units
    Send(PointerSample::Kind::Up, 54, 53);
    EXPECT_EQ(clicks.clicks, 2);
    Send(PointerSample::Kind::Down, 50, 50);
    Send(PointerSample::Kind::Up, 150, 50);  // released elsewhere: no click
    EXPECT_EQ(clicks.clicks, 2);
}

TEST_F(Pointer, PressDragAndReleaseReachTheDraggedObjectWithTheObjectUnderThePointer)
{
    auto& item = Box(*upper, "item", Rect{0, 0, 100, 100});
    item.AddComponent<Probe>().name = "item";
    auto& target = Box(*lower, "cell", Rect{200, 0, 100, 100});
    target.AddComponent<Probe>().name = "cell";
    Send(PointerSample::Kind::Down, 50, 50);
    // A move of 20 units starts a drag, while the 5 units in the tap test do not, so the threshold
    // lies between them.
    Send(PointerSample::Kind::Move, 70, 50);
    Send(PointerSample::Kind::Move, 250, 50);
    Send(PointerSample::Kind::Up, 250, 50);
    // The drag stays with item even once the pointer is over cell at x = 250. On release item gets
    // up first, then cell gets the drop, then item gets the end; no click follows a drag.
    EXPECT_EQ(log, (std::vector<std::string>{"item.down@item", "item.begin@item", "item.drag@item", "item.drag@cell",
                                             "item.up@cell", "cell.drop@cell", "item.end@cell"}));
}

TEST_F(Pointer, ChildWithoutHandlersPassesThePressToItsParent)
{
    auto& parent = SceneObject::Create("panel");
    auto& clicks = parent.AddComponent<ClickOnly>();
    auto& child = SceneObject::Create("label", &parent);
    // Listed directly because the Box helper creates objects without a parent. Only the label can
    // be hit, so the click has to climb to the panel.
    lower->boxes.push_back({Ref<SceneObject>(child), Rect{0, 0, 10, 10}, 0});
    Send(PointerSample::Kind::Down, 5, 5);
    Send(PointerSample::Kind::Up, 5, 5);
    EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(Pointer, FrontMostHitWinsAndADisabledRaycasterLetsThePointerThrough)
{
    auto& top = Box(*upper, "top", Rect{0, 0, 100, 100});
    auto& topClicks = top.AddComponent<ClickOnly>();
    // The greater depth does not help here: sorting order 10 against 0 is decided first.
    auto& under = Box(*lower, "under", Rect{0, 0, 100, 100}, 5);
    auto& underClicks = under.AddComponent<ClickOnly>();
    Send(PointerSample::Kind::Down, 10, 10);
    Send(PointerSample::Kind::Up, 10, 10);
    EXPECT_EQ(topClicks.clicks, 1);
    EXPECT_EQ(underClicks.clicks, 0);
    upper->SetEnabled(false);
    Send(PointerSample::Kind::Down, 10, 10);
    Send(PointerSample::Kind::Up, 10, 10);
    EXPECT_EQ(topClicks.clicks, 1);
    EXPECT_EQ(underClicks.clicks, 1);
}

TEST_F(Pointer, HandlerThatThrowsIsLoggedAndTheReleaseStillHappens)
{
    struct Thrower : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("handler failed"); }
    };
    auto& b = Box(*lower, "b", Rect{0, 0, 10, 10});
    b.AddComponent<Thrower>();
    auto& clicks = b.AddComponent<ClickOnly>();
    // Must exist before the press, since the error is logged while that sample is handled.
    LogCapture capture;
    Send(PointerSample::Kind::Down, 5, 5);
    Send(PointerSample::Kind::Up, 5, 5);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "handler failed"));
    // The exception must neither leave the step nor cancel the press: the release still makes a
    // click and clears the pointer state.
    EXPECT_EQ(clicks.clicks, 1);
    EXPECT_FALSE(events->IsPointerDown());
}
