/*
 * Builds small object hierarchies in the engine fixture and checks how placement, parent links and
 * enable callbacks follow from them. Local values are set first, then world values are read
 * through the parents, or a world value is written and the resulting local one is read. Computed
 * vectors are compared with Near because rotations bring in rounding.
 */
#include <gtest/gtest.h>

#include "platform/MathTestHelpers.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

using Transforms = EngineTest;

TEST_F(Transforms, WorldPlacementComposesThroughParents)
{
    auto& p = SceneObject::Create("p");
    p.transform().localPosition = Vector3(10, 0, 0);
    p.transform().localRotation = Quaternion::Euler(0, 0, 90);
    p.transform().localScale = Vector3(2, 2, 2);
    auto& c = SceneObject::Create("c", &p);
    c.transform().localPosition = Vector3(1, 0, 0);
    // The child's (1,0,0) is scaled to (2,0,0), turned 90 degrees to (0,2,0), then moved by the
    // parent to (10,2,0).
    EXPECT_TRUE(Near(c.transform().position(), Vector3(10, 2, 0)));
    EXPECT_TRUE(Near(c.transform().lossyScale(), Vector3(2, 2, 2)));
    c.transform().SetPosition(Vector3(10, 4, 0));
    // A world write runs the chain backwards: (0,4,0) from the parent, turned back to (4,0,0),
    // halved to (2,0,0).
    EXPECT_TRUE(Near(c.transform().localPosition, Vector3(2, 0, 0)));
    EXPECT_TRUE(Near(c.transform().right(), Vector3(0, 1, 0)));
}

TEST_F(Transforms, ReparentWithAndWithoutKeepingWorldPlacement)
{
    auto& a = SceneObject::Create("a");
    a.transform().localPosition = Vector3(5, 0, 0);
    auto& b = SceneObject::Create("b");
    b.transform().localPosition = Vector3(0, 3, 0);
    b.transform().localRotation = Quaternion::Euler(0, 0, 30);
    auto& item = SceneObject::Create("item", &a);
    item.transform().localPosition = Vector3(1, 1, 0);

    item.transform().SetParent(&b.transform(), true);
    EXPECT_EQ(item.parent(), &b);
    // The place held under a, (5,0,0) + (1,1,0), must survive the move, as must the unturned
    // rotation, although b is turned by 30 degrees.
    EXPECT_TRUE(Near(item.transform().position(), Vector3(6, 1, 0)));
    EXPECT_TRUE(Near(item.transform().eulerAngles(), Vector3(0, 0, 0)));

    item.transform().SetParent(&a.transform(), false);
    EXPECT_TRUE(Near(item.transform().position(), a.transform().TransformPoint(item.transform().localPosition)));
    EXPECT_EQ(a.childCount(), 1);
    EXPECT_EQ(b.childCount(), 0);

    item.transform().SetParent(nullptr, true);
    EXPECT_EQ(item.parent(), nullptr);
    // With item detached, a, b and item are all roots.
    EXPECT_EQ(scene->rootCount(), 3);
}

TEST_F(Transforms, ReparentUnderInactiveParentDisablesAndBackEnables)
{
    auto& off = SceneObject::Create("off");
    off.SetActive(false);
    auto& on = SceneObject::Create("on");
    auto& item = SceneObject::Create("item", &on);
    item.AddComponent<Recorder>("i");
    // Drops what adding the component recorded, so only callbacks caused by re-parenting are
    // compared.
    journal.Clear();
    item.transform().SetParent(&off.transform());
    EXPECT_EQ(journal.Joined(), "i.OnDisable");
    item.transform().SetParent(&on.transform());
    EXPECT_EQ(journal.Joined(), "i.OnDisable i.OnEnable");
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget)
{
    auto& o = SceneObject::Create("o");
    o.transform().LookAt(Vector3(0, 0, 5));
    EXPECT_TRUE(Near(o.transform().forward(), Vector3(0, 0, 1)));
    o.transform().LookAt(Vector3(3, 0, 0));
    EXPECT_TRUE(Near(o.transform().forward(), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(o.transform().up(), Vector3(0, 1, 0)));
}

TEST_F(Transforms, ObjectCannotBecomeItsOwnDescendant)
{
    auto& a = SceneObject::Create("a");
    auto& b = SceneObject::Create("b", &a);
    // Both requests would close a loop in the hierarchy, so they must leave the existing links as
    // they were.
    b.transform().SetParent(&b.transform());
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);
}
