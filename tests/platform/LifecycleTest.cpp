/*
 * Pins down the order of lifecycle calls, the stages of destruction and the look-up of components
 * by interface. Recorder components write each call they get into the fixture's journal, and the
 * tests compare the joined text, clearing it between steps so that each check sees only the latest
 * calls. Awake and OnEnable run inside the call that adds or activates a component, while Start,
 * Update and the freeing of destroyed objects wait for Step, which runs a frame. Destroy therefore
 * only marks: references and look-ups treat the target as gone at once, and OnDisable and
 * OnDestroy follow at the end of the frame.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

using Lifecycle = EngineTest;

TEST_F(Lifecycle, ActiveObjectRunsAwakeAndEnableInsideAddThenStartBeforeFirstUpdate)
{
    auto& o = SceneObject::Create("o");
    auto& a = o.AddComponent<Recorder>("a");
    o.AddComponent<Recorder>("b");
    a.recordUpdates = true;
    EXPECT_EQ(journal.Joined(), "a.Awake a.OnEnable b.Awake b.OnEnable");
    journal.Clear();
    Step();
    // Both Starts come before the first Update, not each component's Start directly before its own
    // Update. The b component runs without recordUpdates, so its updates leave no entry.
    EXPECT_EQ(journal.Joined(), "a.Start b.Start a.Update");
    journal.Clear();
    Step();
    EXPECT_EQ(journal.Joined(), "a.Update");
}

TEST_F(Lifecycle, InactiveObjectWaitsForFirstActivationAndEnableRunsAtEveryReactivation)
{
    auto& o = SceneObject::Create("o");
    o.SetActive(false);
    o.AddComponent<Recorder>("a");
    Step();
    EXPECT_EQ(journal.Joined(), "");
    o.SetActive(true);
    EXPECT_EQ(journal.Joined(), "a.Awake a.OnEnable");
    journal.Clear();
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(journal.Joined(), "a.OnDisable a.OnEnable");
    journal.Clear();
    Step();
    Step();
    // Two frames were stepped, and the component was enabled twice before them, yet there is a
    // single Start.
    EXPECT_EQ(journal.Joined(), "a.Start");  // Start once, however often it was enabled
}

TEST_F(Lifecycle, ActivationIsHierarchical)
{
    auto& parent = SceneObject::Create("p");
    auto& child = SceneObject::Create("c", &parent);
    child.AddComponent<Recorder>("c");
    journal.Clear();
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal.Joined(), "c.OnDisable");
    journal.Clear();
    // With the parent already off, this changes only the child's own flag, so no second OnDisable
    // is written; that flag then keeps the child off when the parent returns.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal.Joined(), "");  // still inactive itself
    child.SetActive(true);
    EXPECT_EQ(journal.Joined(), "c.OnEnable");
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndStartWaitsForEnable)
{
    auto& o = SceneObject::Create("o");
    auto& a = o.AddComponent<Recorder>("a");
    a.recordUpdates = true;
    // Disabled before any frame has run, so Start is still owed; it comes in the first frame after
    // enabling, ahead of that frame's Update.
    a.SetEnabled(false);
    journal.Clear();
    Step(2);
    EXPECT_EQ(journal.Joined(), "");
    a.SetEnabled(true);
    EXPECT_EQ(journal.Joined(), "a.OnEnable");
    journal.Clear();
    Step();
    EXPECT_EQ(journal.Joined(), "a.Start a.Update");
    journal.Clear();
    a.SetEnabled(true);  // no change, no call
    EXPECT_EQ(journal.Joined(), "");
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame)
{
    struct Spawner : Component {
        bool done = false;
        void Update() override
        {
            // Without this flag a new component would be added every frame and the second frame's
            // journal would hold another Awake and OnEnable.
            if (done) return;
            done = true;
            gameObject().AddComponent<Recorder>("late").recordUpdates = true;
        }
    };
    auto& o = SceneObject::Create("o");
    o.AddComponent<Spawner>();
    Step();
    // Adding wakes and enables the component inside Update, but the running frame neither starts
    // nor updates it.
    EXPECT_EQ(journal.Joined(), "late.Awake late.OnEnable");
    journal.Clear();
    Step();
    EXPECT_EQ(journal.Joined(), "late.Start late.Update");
}

TEST_F(Lifecycle, PauseAndQuitReachActiveComponents)
{
    auto& o = SceneObject::Create("o");
    o.AddComponent<Recorder>("a");
    auto& off = SceneObject::Create("off");
    off.AddComponent<Recorder>("b");
    off.SetActive(false);
    journal.Clear();
    scene->SetPaused(true);
    scene->SetPaused(false);
    scene->Quit();
    // The component b was awake before its object went inactive, and still gets none of the three
    // calls.
    EXPECT_EQ(journal.Joined(), "a.Pause a.Resume a.Quit");
}

TEST_F(Lifecycle, ExceptionInGameCodeIsLoggedAndTheFrameGoesOn)
{
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    auto& o = SceneObject::Create("o");
    o.AddComponent<Thrower>();
    o.AddComponent<Recorder>("after").recordUpdates = true;
    journal.Clear();
    // Must exist before the frame runs, since it gathers what is logged during Step.
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    // The log entry has to name the lifecycle method as well as carry the exception's text.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update"));
    // The Recorder was added after the throwing component, so its Update shows that the walk went
    // on past the exception.
    EXPECT_EQ(journal.Joined(), "after.Start after.Update");
}

// ---- destruction -------------------------------------------------------------------------------------

using Destruction = EngineTest;

TEST_F(Destruction, MarkedAtOnceKeptUntilEndOfFrameThenDisabledDestroyedFreed)
{
    auto& parent = SceneObject::Create("p");
    auto& o = SceneObject::Create("o", &parent);
    auto& r = o.AddComponent<Recorder>("a");
    Ref<Recorder> ref(r);
    Ref<SceneObject> objRef(o);
    journal.Clear();

    Destroy(o);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(parent.childCount(), 1);             // still in its parent's list
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), nullptr);  // but look-ups skip it
    EXPECT_EQ(journal.Joined(), "");
    Step();
    EXPECT_EQ(journal.Joined(), "a.OnDisable a.OnDestroy");
    EXPECT_EQ(parent.childCount(), 0);
    // Plain Get already gives null for a marked object; this accessor would still return one that
    // was only marked, so null here means the memory is gone.
    EXPECT_EQ(ref.GetEvenIfDestroyed(), nullptr);  // freed
}

TEST_F(Destruction, DestroyingAParentTakesItsChildrenAndChildrenDisableBeforeAnyDestroy)
{
    auto& p = SceneObject::Create("p");
    p.AddComponent<Recorder>("p");
    auto& c = SceneObject::Create("c", &p);
    c.AddComponent<Recorder>("c");
    Ref<SceneObject> child(c);
    journal.Clear();
    Destroy(p);
    EXPECT_FALSE(child);
    Step();
    // The whole tree is disabled first, parent before child, and only then does the first
    // OnDestroy run, so no OnDisable meets a relative that has already been through OnDestroy.
    EXPECT_EQ(journal.Joined(), "p.OnDisable c.OnDisable p.OnDestroy c.OnDestroy");
    EXPECT_EQ(scene->rootCount(), 0);
}

TEST_F(Destruction, ComponentAloneIsRemovedFromItsObject)
{
    auto& o = SceneObject::Create("o");
    auto& r = o.AddComponent<Recorder>("a");
    // The count is 2 because each object also carries its Transform.
    EXPECT_EQ(o.ComponentCount(), 2);
    Destroy(r);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    // A marked component still takes its place in the full count until the end of the frame; only
    // the live count drops at once.
    EXPECT_EQ(o.ComponentCount(), 2);
    EXPECT_EQ(o.LiveComponentCount(), 1);
    Step();
    EXPECT_EQ(o.ComponentCount(), 1);
}

// Teardown works in two passes over the scene. Were each object disabled and destroyed in turn,
// the second Peer would find its partner gone and write peer-gone.
TEST_F(Destruction, TeardownRunsEveryDisableWhileAllResolvesThenEveryDestroy)
{
    // Each component checks in OnDisable that the other still resolves.
    struct Peer : Component {
        Ref<Peer> other;
        Journal* j = nullptr;
        void OnDisable() override { j->Add(other ? "peer-alive" : "peer-gone"); }
        void OnDestroy() override { j->Add("destroy"); }
    };
    auto& a = SceneObject::Create("a").AddComponent<Peer>();
    auto& b = SceneObject::Create("b").AddComponent<Peer>();
    a.other = &b;
    b.other = &a;
    a.j = b.j = &journal;
    scene->Teardown();
    EXPECT_EQ(journal.Joined(), "peer-alive peer-alive destroy destroy");
}

TEST_F(Destruction, WalkingChildrenByIndexWhileReparentingOrDestroyingIsSafe)
{
    auto& from = SceneObject::Create("from");
    auto& to = SceneObject::Create("to");
    for (int i = 0; i < 5; ++i) SceneObject::Create("c" + std::to_string(i), &from);
    // Destroying leaves a child in the list until Step, while reparenting takes it out at once and
    // shifts the rest. So i = 0 marks c0, i = 1 moves c1, i = 2 now finds c3 and marks it, and i =
    // 3 finds c4 and moves it. Three children are left, which ends the loop with c2 never visited.
    for (int i = 0; i < from.childCount(); ++i) {
        SceneObject* c = from.GetChild(i);
        if (i % 2 == 0) {
            Destroy(c);
        } else {
            c->transform().SetParent(&to.transform(), true);
        }
    }
    Step();
    // Indices shift under the walk, so some children are skipped, but nothing dangles or crashes.
    ASSERT_EQ(from.childCount(), 1);
    EXPECT_EQ(from.GetChild(0)->GetName(), "c2");
    ASSERT_EQ(to.childCount(), 2);
    EXPECT_EQ(to.GetChild(0)->GetName(), "c1");
    EXPECT_EQ(to.GetChild(1)->GetName(), "c4");
}

namespace {
struct IProbe {
    virtual ~IProbe() = default;
    virtual int Id() const = 0;
};
// Its data pushes the IProbe part of ProbeAfterPadding further into the object than in ProbeFirst,
// so an offset found for one type is wrong for the other.
struct Padding {
    virtual ~Padding() = default;
    double filler[3] = {};
};
// The interface sits at a different place in each of these, and not at all in the last.
struct ProbeFirst final : Component, IProbe {
    int Id() const override { return 1; }
};
struct ProbeAfterPadding final : Component, Padding, IProbe {
    int Id() const override { return 2; }
};
struct NoProbe final : Component, Padding {};
} // namespace

using ComponentLookup = EngineTest;

TEST_F(ComponentLookup, InterfacesAreFoundAtTheirOwnPlaceInEveryTypeAskAfterAsk)
{
    SceneObject& a = SceneObject::Create("A");
    a.AddComponent<NoProbe>();
    const ProbeAfterPadding& padded = a.AddComponent<ProbeAfterPadding>();
    SceneObject& b = SceneObject::Create("B");
    const ProbeFirst& first = b.AddComponent<ProbeFirst>();
    SceneObject& none = SceneObject::Create("None");
    none.AddComponent<NoProbe>();
    // Repeated rounds, alternating between the types, would expose an answer that is right the
    // first time but is then reused for the wrong type, including the one that has no IProbe.
    for (int round = 0; round < 3; ++round) {
        IProbe* inA = a.GetComponent<IProbe>();
        IProbe* inB = b.GetComponent<IProbe>();
        ASSERT_NE(inA, nullptr);
        ASSERT_NE(inB, nullptr);
        // The cast moves the pointer to the interface part inside the object, so equality proves
        // that the look-up returned that exact place and not the start of the component.
        EXPECT_EQ(inA, static_cast<const IProbe*>(&padded));
        EXPECT_EQ(inB, static_cast<const IProbe*>(&first));
        EXPECT_EQ(inA->Id(), 2);
        EXPECT_EQ(inB->Id(), 1);
        EXPECT_EQ(none.GetComponent<IProbe>(), nullptr);
        // Index 0 is the Transform, so index 1 is the NoProbe, which lacks IProbe but must still
        // be found by its other base.
        EXPECT_EQ(none.GetComponent<Padding>(), dynamic_cast<Padding*>(none.ComponentAt(1)));
    }
}
