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

// An owner as the game's hubs are: it declares the event and is the only one that raises it.
template <class... Args>
struct Hub {
    OwnedEvent<Hub, Args...> changed;
    void CallEventChanged(Args... aArgs) { changed.Invoke(aArgs...); }
};

template <class E>
concept Raisable = requires(E& aEvent) { aEvent.Invoke(); };
template <class E>
concept Clearable = requires(E& aEvent) { aEvent.Clear(); };
template <class E>
concept Constructible = requires { E(); };

// What the detection sees when raising is open to all, so the checks below can tell the difference.
struct OpenEvent : Event<> {
    using Event<>::Invoke;
    using Event<>::Clear;
};
static_assert(Raisable<OpenEvent> && Clearable<OpenEvent>);
// Outsiders may listen, but neither raise nor silence an owner's event, whether they see it whole or as the
// Event<> an accessor hands out; and no event can be declared without naming its owner.
static_assert(!Raisable<OwnedEvent<Hub<>>> && !Clearable<OwnedEvent<Hub<>>>);
static_assert(!Raisable<Event<>> && !Clearable<Event<>>);
static_assert(!Constructible<Event<int>> && Constructible<OwnedEvent<Hub<int>, int>>);
static_assert(requires(OwnedEvent<Hub<>>& aEvent) { aEvent.Connect([] {}); });
} // namespace

TEST(Event, RulesOfOrderRepeatsAndResets)
{
    struct Case {
        const char* what;
        std::function<void(Hub<int>&, std::vector<Subscription>&, Listener&, Listener&)> act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"order of subscription",
         [](Hub<int>& h, auto& subs, Listener& a, Listener& b) {
             subs.push_back(h.changed.Connect(&b, &Listener::OnValue));
             subs.push_back(h.changed.Connect(&a, &Listener::OnValue));
             h.CallEventChanged(1);
         },
         {"b:1", "a:1"}},
        {"subscribing twice calls twice",
         [](Hub<int>& h, auto& subs, Listener& a, Listener&) {
             subs.push_back(h.changed.Connect(&a, &Listener::OnValue));
             subs.push_back(h.changed.Connect(&a, &Listener::OnValue));
             h.CallEventChanged(2);
         },
         {"a:2", "a:2"}},
        {"a reset drops exactly its own connection",
         [](Hub<int>& h, auto& subs, Listener& a, Listener& b) {
             subs.push_back(h.changed.Connect(&a, &Listener::OnValue));
             subs.push_back(h.changed.Connect(&a, &Listener::OnOther));
             subs.push_back(h.changed.Connect(&b, &Listener::OnValue));
             subs[0].Reset();
             h.CallEventChanged(3);
         },
         {"a-other:3", "b:3"}},
        {"one of two identical connections goes",
         [](Hub<int>& h, auto& subs, Listener& a, Listener&) {
             subs.push_back(h.changed.Connect(&a, &Listener::OnValue));
             subs.push_back(h.changed.Connect(&a, &Listener::OnValue));
             subs[1].Reset();
             subs[1].Reset();  // a second reset of the same slot drops nothing more
             h.CallEventChanged(5);
         },
         {"a:5"}},
        {"a raise with nobody listening, then listeners",
         [](Hub<int>& h, auto& subs, Listener& a, Listener&) {
             h.CallEventChanged(6);
             subs.push_back(h.changed.Connect(&a, &Listener::OnValue));
             h.CallEventChanged(7);
         },
         {"a:7"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> out;
        Listener a{&out, "a"}, b{&out, "b"};
        Hub<int> hub;
        std::vector<Subscription> subs;
        c.act(hub, subs, a, b);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(Event, RaiseWalksTheListAsItStoodWhenTheRaiseBegan)
{
    Hub<> hub;
    std::vector<std::string> out;
    // The first handler drops itself and the second, and connects a third: the raise still calls the second
    // (snapshot), not the third; the next raise calls only the third.
    Subscription first, second, third;
    first = hub.changed.Connect([&] {
        out.push_back("first");
        first.Reset();
        second.Reset();
        third = hub.changed.Connect([&] { out.push_back("third"); });
    });
    second = hub.changed.Connect([&] { out.push_back("second"); });
    hub.CallEventChanged();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    out.clear();
    hub.CallEventChanged();
    EXPECT_EQ(out, (std::vector<std::string>{"third"}));
    EXPECT_EQ(hub.changed.Count(), 1);
}

TEST(Event, NestedRaiseAndSelfRemovalKeepLaterHandlers)
{
    Hub<int> hub;
    std::vector<int> out;
    Subscription self = hub.changed.Connect([&](int v) {
        out.push_back(v * 10);
        self.Reset();
        if (v == 1) hub.CallEventChanged(2);  // nested raise sees the list without the removed handler
    });
    Subscription later = hub.changed.Connect([&](int v) { out.push_back(v); });
    hub.CallEventChanged(1);
    EXPECT_EQ(out, (std::vector<int>{10, 2, 1}));
}

TEST(Event, TheOwnerCanSilenceItsEvent)
{
    // A view's show behaviour drops its one-shot listeners when it is destroyed.
    struct Behaviour {
        OwnedEvent<Behaviour> finished;
        void Destroyed() { finished.Clear(); }
    } behaviour;
    int calls = 0;
    Subscription sub = behaviour.finished.Connect([&] { ++calls; });
    behaviour.Destroyed();
    EXPECT_FALSE(sub.Connected());
    EXPECT_FALSE(behaviour.finished.HasSubscribers());
    sub.Reset();
    EXPECT_EQ(calls, 0);
}

using EventOnScene = EngineTest;

TEST_F(EventOnScene, HandlerOfADestroyedReceiverIsSkippedAtOnce)
{
    Hub<> hub;
    struct Sub : Component {
        int calls = 0;
        void OnChanged() { ++calls; }
    };
    auto& a = SceneObject::Create("a").AddComponent<Sub>();
    auto& b = SceneObject::Create("b").AddComponent<Sub>();
    Subscriptions subs;
    subs += hub.changed.Connect(&a, &Sub::OnChanged);
    subs += hub.changed.Connect(&b, &Sub::OnChanged);
    Ref<Sub> bRef(b);
    subs += hub.changed.Connect(&a, [bRef] {  // destroys b before its second turn
        if (Sub* s = bRef.Get()) Destroy(s->gameObject());
    });
    subs += hub.changed.Connect(&b, &Sub::OnChanged);
    hub.CallEventChanged();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);  // the first of b's subscriptions ran before the destroy, the second is skipped
    Step();                 // b is freed: the event must not touch it
    hub.CallEventChanged();
    EXPECT_EQ(a.calls, 2);
}

TEST(Subscription, DropResetOrOverwriteDisconnects)
{
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Hub<int> hub;
    {
        Subscription scoped = hub.changed.Connect(&a, &Listener::OnValue);
        Subscription kept = hub.changed.Connect(&b, &Listener::OnValue);
        hub.CallEventChanged(1);
        kept.Reset();
        EXPECT_FALSE(kept.Connected());
        EXPECT_TRUE(scoped.Connected());
        hub.CallEventChanged(2);
    }
    hub.CallEventChanged(3);  // both gone
    Subscription slot = hub.changed.Connect(&a, &Listener::OnValue);
    slot = hub.changed.Connect(&b, &Listener::OnOther);  // the old connection goes with the overwrite
    hub.CallEventChanged(4);
    EXPECT_EQ(out, (std::vector<std::string>{"a:1", "b:1", "a:2", "b-other:4"}));
    EXPECT_EQ(hub.changed.Count(), 1);
}

TEST(Subscription, MoveHandsOverTheOneConnection)
{
    int calls = 0;
    Hub<> hub;
    Subscription first = hub.changed.Connect([&] { ++calls; });
    Subscription second(std::move(first));
    EXPECT_FALSE(first.Connected());
    first.Reset();  // a moved-from subscription owns nothing
    Subscription third;
    third = std::move(second);
    second = Subscription();
    hub.CallEventChanged();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hub.changed.Count(), 1);
    std::vector<Subscription> grown;  // reallocation moves, never duplicates or drops
    for (int i = 0; i < 20; ++i) grown.push_back(hub.changed.Connect([&] { ++calls; }));
    calls = 0;
    hub.CallEventChanged();
    EXPECT_EQ(calls, 21);
    grown.clear();
    third.Reset();
    EXPECT_FALSE(hub.changed.HasSubscribers());
}

TEST(Subscription, OutlivingItsEventIsHarmless)
{
    Subscription sub;
    {
        Hub<int> hub;
        sub = hub.changed.Connect([](int) {});
        EXPECT_TRUE(sub.Connected());
    }
    EXPECT_FALSE(sub.Connected());
    sub.Reset();  // must not touch the freed event
}

TEST(Subscription, DroppedDuringARaiseFollowsTheRemovalRules)
{
    Hub<int> hub;
    std::vector<int> out;
    Subscription self, later;
    self = hub.changed.Connect([&](int v) {
        out.push_back(v * 10);
        self.Reset();   // dropping one's own connection mid-raise
        later.Reset();  // a later handler dropped mid-raise still runs in this raise: the snapshot rule
        if (v == 1) hub.CallEventChanged(2);
    });
    later = hub.changed.Connect([&](int v) { out.push_back(v); });
    hub.CallEventChanged(1);
    hub.CallEventChanged(3);
    EXPECT_EQ(out, (std::vector<int>{10, 1}));
    EXPECT_FALSE(hub.changed.HasSubscribers());
}

TEST_F(EventOnScene, SubscriptionOfADestroyedComponentGoesWithIt)
{
    Hub<> hub;
    struct Sub : Component {
        Hub<>* hub = nullptr;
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
    hub.CallEventChanged();
    EXPECT_EQ(s.calls, 2);
    s.SetEnabled(false);
    hub.CallEventChanged();
    EXPECT_EQ(s.calls, 3);
    EXPECT_EQ(hub.changed.Count(), 1);
    Ref<Sub> ref(s);
    Destroy(go);
    hub.CallEventChanged();  // skipped at once, before the object is freed
    EXPECT_EQ(ref.Get() ? ref.Get()->calls : 3, 3);
    Step();
    EXPECT_FALSE(hub.changed.HasSubscribers());  // freeing the component dropped its subscription
    hub.CallEventChanged();
}
