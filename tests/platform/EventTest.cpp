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
