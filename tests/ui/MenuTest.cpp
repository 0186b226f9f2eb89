/*
 * Checks how Menu creates, finds and destroys controllers by type, using small controllers that
 * append their name and the called step to one shared log. The log is global, so tests that
 * compare it clear it first. Look-ups are compared by address, which tells two controllers of the
 * same type apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Menu.h"

namespace {
std::vector<std::string> gCalls;
struct Base : IController {
    std::string name = "base";
    void Show(bool) override {}
    void Hide(bool) override {}
    void Init() override { gCalls.push_back(name + ".Init"); }
    void Destroy() override { gCalls.push_back(name + ".Destroy"); }
};
struct Derived : Base {
    // The constructor body runs after Base has set "base", so by the time Create calls Init the
    // log entry reads "derived.Init".
    Derived() { name = "derived"; }
};
struct Other : Base {
    Other() { name = "other"; }
};
} // namespace

TEST(Menu, CreateInitsThenListsAndGetFindsTheFirstOfATypeOrSubtype)
{
    gCalls.clear();
    Menu menu;
    EXPECT_FALSE(menu.ContainsController<Derived>());
    Derived& d = menu.Create<Derived>();
    Other& o = menu.Create<Other>();
    Derived& d2 = menu.Create<Derived>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"derived.Init", "other.Init", "derived.Init"}));
    EXPECT_TRUE(menu.ContainsController<Derived>());
    EXPECT_EQ(menu.Get<Derived>(), &d);  // the first of two
    EXPECT_EQ(menu.Get<Base>(), &d);     // by base type: the first derived from it
    EXPECT_EQ(menu.Get<Other>(), &o);
    (void)d2;
}

TEST(Menu, DestroyControllerCallsDestroyOnceAndRemovesOnlyTheFirstMatch)
{
    gCalls.clear();
    Menu menu;
    menu.Create<Derived>();
    Derived& second = menu.Create<Derived>();
    // Drops the two Init entries, leaving the log to what DestroyController adds.
    gCalls.clear();
    menu.DestroyController<Other>();  // absent: nothing
    EXPECT_TRUE(gCalls.empty());
    menu.DestroyController<Derived>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"derived.Destroy"}));
    EXPECT_EQ(menu.Count(), 1u);
    EXPECT_EQ(menu.Get<Derived>(), &second);
}

namespace {
Menu* gMenu = nullptr;
struct LooksForItself : Base {
    // Starts as true, so the test can pass only if Init ran and its look-up failed.
    bool foundItself = true;
    void Init() override { foundItself = gMenu->ContainsController<LooksForItself>(); }
};
} // namespace

TEST(Menu, AControllerCannotFindItselfDuringItsOwnInit)
{
    Menu menu;
    gMenu = &menu;
    LooksForItself& c = menu.Create<LooksForItself>();
    EXPECT_FALSE(c.foundItself);
    EXPECT_TRUE(menu.ContainsController<LooksForItself>());
    gMenu = nullptr;
}
