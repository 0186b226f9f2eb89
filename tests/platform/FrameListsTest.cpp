// The frame calls Update and LateUpdate only on components that have them; dropping the others must never
// drop, repeat or re-order one that does, through destruction, late arrivals, disabling and compaction.
#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"

namespace {
using FrameLists = EngineTest;

// Writes "label.U" from Update and "label.L" from LateUpdate.
class Ticker final : public Component {
public:
    inline static std::string* sink = nullptr;
    std::string label;
    void Update() override { *sink += label + ".U "; }
    void LateUpdate() override { *sink += label + ".L "; }
};

// Only a LateUpdate.
class LateTicker final : public Component {
public:
    std::string label;
    void LateUpdate() override { *Ticker::sink += label + ".L "; }
};

template <class T>
T& Add(SceneObject& aObject, const char* aLabel)
{
    T& t = aObject.AddComponent<T>();
    t.label = aLabel;
    return t;
}

class Idle final : public Component {};
} // namespace

TEST_F(FrameLists, OnlyComponentsWithFrameCallsRunAndTheyKeepTheirOrder)
{
    std::string frame;
    Ticker::sink = &frame;
    auto& host = SceneObject::Create("Host");
    host.AddComponent<Idle>();
    Ticker& a = Add<Ticker>(host, "a");
    Idle& idle = host.AddComponent<Idle>();
    auto& other = SceneObject::Create("Other");
    LateTicker& b = Add<LateTicker>(other, "b");
    Add<Ticker>(other, "c");
    auto Next = [&] {
        frame.clear();
        Step();
        return frame;
    };
    EXPECT_EQ(Next(), "a.U c.U a.L b.L c.L ");
    EXPECT_EQ(Next(), "a.U c.U a.L b.L c.L ");

    Destroy(idle);
    Destroy(b);
    EXPECT_EQ(Next(), "a.U c.U a.L c.L ");  // marked: gone at once; freed and compacted at the end of the frame
    Add<Ticker>(other, "d");
    EXPECT_EQ(Next(), "a.U c.U d.U a.L c.L d.L ");

    a.SetEnabled(false);
    EXPECT_EQ(Next(), "c.U d.U c.L d.L ");
    a.SetEnabled(true);
    Destroy(other);
    Add<LateTicker>(host, "e");
    EXPECT_EQ(Next(), "a.U a.L e.L ");
    EXPECT_EQ(Next(), "a.U a.L e.L ");
}

// Once one component shows that its type lacks an Update, the others of that type leave the update walk too,
// those waiting on an inactive object and those made later, and keep their LateUpdate in its place.
TEST_F(FrameLists, WhatOneComponentShowsOfItsTypeHoldsForTheRestWithoutTheirOtherCall)
{
    std::string frame;
    Ticker::sink = &frame;
    auto& shown = SceneObject::Create("Shown");
    Add<LateTicker>(shown, "a");
    auto& later = SceneObject::Create("Later");
    Add<LateTicker>(later, "h");
    Add<Ticker>(later, "t");
    later.SetActive(false);
    auto Next = [&] {
        frame.clear();
        Step();
        return frame;
    };
    EXPECT_EQ(Next(), "a.L ");
    EXPECT_EQ(Next(), "a.L ");
    Add<LateTicker>(shown, "n");
    later.SetActive(true);
    EXPECT_EQ(Next(), "t.U a.L h.L t.L n.L ");
    EXPECT_EQ(Next(), "t.U a.L h.L t.L n.L ");
}
