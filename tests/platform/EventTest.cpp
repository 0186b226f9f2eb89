#include <gtest/gtest.h>

#include "platform/Event.h"
#include "support/EngineFixture.h"

namespace {
struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void OnValue(int aValue) { out->push_back(name + ":" + std::to_string(aValue)); }
    void OnOther(int aValue) { out->push_back(name + "-other:" + std::to_string(aValue)); }
};
} // namespace

TEST(Event, RulesOfSubscriptionRemovalAndSnapshot)
{
    struct Case {
        const char* what;
        std::function<void(Event<int>&, std::vector<std::string>&, Listener&, Listener&)> act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"order of subscription",
         [](Event<int>& e, auto&, Listener& a, Listener& b) {
             e.Add(&b, &Listener::OnValue);
             e.Add(&a, &Listener::OnValue);
             e.Invoke(1);
         },
         {"b:1", "a:1"}},
        {"subscribing twice calls twice",
         [](Event<int>& e, auto&, Listener& a, Listener&) {
             e.Add(&a, &Listener::OnValue);
             e.Add(&a, &Listener::OnValue);
             e.Invoke(2);
         },
         {"a:2", "a:2"}},
        {"remove matches receiver and handler",
         [](Event<int>& e, auto&, Listener& a, Listener& b) {
             e.Add(&a, &Listener::OnValue);
             e.Add(&a, &Listener::OnOther);
             e.Add(&b, &Listener::OnValue);
             e.Remove(&a, &Listener::OnValue);
             e.Invoke(3);
         },
         {"a-other:3", "b:3"}},
        {"removing an absent pair does nothing",
         [](Event<int>& e, auto&, Listener& a, Listener& b) {
             e.Add(&a, &Listener::OnValue);
             e.Remove(&b, &Listener::OnValue);
             e.Remove(&a, &Listener::OnOther);
             e.Invoke(4);
         },
         {"a:4"}},
        {"one of two identical subscriptions goes",
         [](Event<int>& e, auto&, Listener& a, Listener&) {
             e.Add(&a, &Listener::OnValue);
             e.Add(&a, &Listener::OnValue);
             e.Remove(&a, &Listener::OnValue);
             e.Invoke(5);
         },
         {"a:5"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> out;
        Listener a{&out, "a"}, b{&out, "b"};
        Event<int> e;
        c.act(e, out, a, b);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(Event, RaiseWalksTheListAsItStoodWhenTheRaiseBegan)
{
    Event<> e;
    std::vector<std::string> out;
    std::uint64_t second = 0;
    // The first handler removes itself and the second, and adds a third: the raise still calls the second
    // (snapshot), not the third; the next raise calls only the third.
    std::uint64_t first = 0;
    first = e.Add([&] {
        out.push_back("first");
        e.Remove(first);
        e.Remove(second);
        e.Add([&] { out.push_back("third"); });
    });
    second = e.Add([&] { out.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    out.clear();
    e.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"third"}));
    EXPECT_EQ(e.Count(), 1);
}

TEST(Event, NestedRaiseAndSelfRemovalKeepLaterHandlers)
{
    Event<int> e;
    std::vector<int> out;
    std::uint64_t self = 0;
    self = e.Add([&](int v) {
        out.push_back(v * 10);
        e.Remove(self);
        if (v == 1) e.Invoke(2);  // nested raise sees the list without the removed handler
    });
    e.Add([&](int v) { out.push_back(v); });
    e.Invoke(1);
    EXPECT_EQ(out, (std::vector<int>{10, 2, 1}));
}

using EventOnScene = EngineTest;

TEST_F(EventOnScene, HandlerOfADestroyedReceiverIsSkippedAtOnce)
{
    struct Hub {
        Event<> changed;
    } hub;
    struct Sub : Component {
        int calls = 0;
        void OnChanged() { ++calls; }
    };
    auto& a = SceneObject::Create("a").AddComponent<Sub>();
    auto& b = SceneObject::Create("b").AddComponent<Sub>();
    hub.changed.Add(&a, &Sub::OnChanged);
    hub.changed.Add(&b, &Sub::OnChanged);
    Ref<Sub> bRef(b);
    hub.changed.Add(&a, [bRef] {  // destroys b before its second turn
        if (Sub* s = bRef.Get()) Destroy(s->gameObject());
    });
    hub.changed.Add(&b, &Sub::OnChanged);
    hub.changed.Invoke();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);  // the first of b's subscriptions ran before the destroy, the second is skipped
    Step();                 // b is freed: the event must not touch it
    hub.changed.Invoke();
    EXPECT_EQ(a.calls, 2);
}

TEST(Subscription, DropResetOrOverwriteDisconnects)
{
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    {
        Subscription scoped = e.Connect(&a, &Listener::OnValue);
        Subscription kept = e.Connect(&b, &Listener::OnValue);
        e.Invoke(1);
        kept.Reset();
        EXPECT_FALSE(kept.Connected());
        EXPECT_TRUE(scoped.Connected());
        e.Invoke(2);
    }
    e.Invoke(3);  // both gone
    Subscription slot = e.Connect(&a, &Listener::OnValue);
    slot = e.Connect(&b, &Listener::OnOther);  // the old connection goes with the overwrite
    e.Invoke(4);
    EXPECT_EQ(out, (std::vector<std::string>{"a:1", "b:1", "a:2", "b-other:4"}));
    EXPECT_EQ(e.Count(), 1);
}

TEST(Subscription, MoveHandsOverTheOneConnection)
{
    int calls = 0;
    Event<> e;
    Subscription first = e.Connect([&] { ++calls; });
    Subscription second(std::move(first));
    EXPECT_FALSE(first.Connected());
    first.Reset();  // a moved-from subscription owns nothing
    Subscription third;
    third = std::move(second);
    second = Subscription();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 1);
    std::vector<Subscription> grown;  // reallocation moves, never duplicates or drops
    for (int i = 0; i < 20; ++i) grown.push_back(e.Connect([&] { ++calls; }));
    calls = 0;
    e.Invoke();
    EXPECT_EQ(calls, 21);
    grown.clear();
    third.Reset();
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(Subscription, OutlivingItsEventIsHarmless)
{
    Subscription sub;
    {
        Event<int> e;
        sub = e.Connect([](int) {});
        EXPECT_TRUE(sub.Connected());
    }
    EXPECT_FALSE(sub.Connected());
    sub.Reset();  // must not touch the freed event
}

TEST(Subscription, DroppedDuringARaiseFollowsTheRemovalRules)
{
    Event<int> e;
    std::vector<int> out;
    Subscription self, later;
    self = e.Connect([&](int v) {
        out.push_back(v * 10);
        self.Reset();   // dropping one's own connection mid-raise
        later.Reset();  // a later handler removed mid-raise still runs in this raise, as with Remove
        if (v == 1) e.Invoke(2);
    });
    later = e.Connect([&](int v) { out.push_back(v); });
    e.Invoke(1);
    e.Invoke(3);
    EXPECT_EQ(out, (std::vector<int>{10, 1}));
    EXPECT_FALSE(e.HasSubscribers());
}

TEST_F(EventOnScene, SubscriptionOfADestroyedComponentGoesWithIt)
{
    struct Hub {
        Event<> changed;
    } hub;
    struct Sub : Component {
        Hub* hub = nullptr;
        int calls = 0;
        Subscription onChanged;
        Subscriptions whileEnabled;
        void OnChanged() { ++calls; }
        void OnEnable() override { whileEnabled += hub->changed.Connect(this, &Sub::OnChanged); }
        void OnDisable() override { whileEnabled.Clear(); }
    };
    auto& go = SceneObject::Create("sub");
    go.SetActive(false);
    auto& s = go.AddComponent<Sub>();
    s.hub = &hub;
    s.onChanged = hub.changed.Connect(&s, &Sub::OnChanged);
    go.SetActive(true);
    hub.changed.Invoke();
    EXPECT_EQ(s.calls, 2);
    s.SetEnabled(false);
    hub.changed.Invoke();
    EXPECT_EQ(s.calls, 3);
    EXPECT_EQ(hub.changed.Count(), 1);
    Ref<Sub> ref(s);
    Destroy(go);
    hub.changed.Invoke();  // skipped at once, before the object is freed
    EXPECT_EQ(ref.Get() ? ref.Get()->calls : 3, 3);
    Step();
    EXPECT_FALSE(hub.changed.HasSubscribers());  // freeing the component dropped its subscription
    hub.changed.Invoke();
}
