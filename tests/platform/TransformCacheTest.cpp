// World placement read through the cache against the same placement composed afresh from the local values:
// after every kind of change a game makes (whole-field and component writes, anywhere up the chain,
// re-parenting, fields written through the field list as content and copies do, a parent destroyed and
// another made), reads agree bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/Fields.h"
#include "platform/Matrix4x4.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace {
using TransformCache = EngineTest;

// The world matrix built the slow way: every TRS up the chain, composed from the root down.
Matrix4x4 Fresh(const Transform& aTransform)
{
    const Matrix4x4 local = Matrix4x4::TRS(aTransform.localPosition(), aTransform.localRotation(), aTransform.localScale());
    const Transform* p = aTransform.parent();
    return p ? Fresh(*p) * local : local;
}

Quaternion FreshRotation(const Transform& aTransform)
{
    const Transform* p = aTransform.parent();
    return p ? FreshRotation(*p) * aTransform.localRotation() : aTransform.localRotation();
}

// As a loader or a copy does: through the pointer the field list hands out, not through a setter.
void WriteField(Transform& aTransform, const char* aName, const void* aValue, std::size_t aSize)
{
    FieldCollector collector;
    Fields fields(collector);
    aTransform.DeclareFields(fields);
    for (const FieldInfo& field : collector.fields)
        if (std::strcmp(field.name, aName) == 0) std::memcpy(field.ptr, aValue, aSize);
}

bool SameMatrix(const Matrix4x4& aA, const Matrix4x4& aB) { return std::memcmp(aA.m, aB.m, sizeof aA.m) == 0; }

void ExpectFresh(const Transform& aTransform, const std::string& aAfter)
{
    const Matrix4x4 fresh = Fresh(aTransform);
    EXPECT_TRUE(SameMatrix(aTransform.localToWorldMatrix(), fresh)) << "matrix after " << aAfter;
    const Transform* p = aTransform.parent();
    const Vector3 position = p ? Fresh(*p).MultiplyPoint3x4(aTransform.localPosition()) : aTransform.localPosition();
    EXPECT_EQ(aTransform.position(), position) << "position after " << aAfter;
    EXPECT_EQ(aTransform.rotation(), FreshRotation(aTransform)) << "rotation after " << aAfter;
    EXPECT_EQ(aTransform.worldToLocalMatrix().MultiplyPoint3x4(Vector3(7, -3, 2)),
              fresh.inverse().MultiplyPoint3x4(Vector3(7, -3, 2)))
        << "inverse after " << aAfter;
}
} // namespace

TEST_F(TransformCache, ReadsAgreeWithAFreshCompositionAfterEveryKindOfChange)
{
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& middle = SceneObject::Create("Middle", &root);
    SceneObject& leaf = SceneObject::Create("Leaf", &middle);
    SceneObject& other = SceneObject::Create("Other");
    Transform& r = root.transform();
    Transform& m = middle.transform();
    Transform& l = leaf.transform();
    other.transform().SetLocalPosition(Vector3(-40, 12, 0));
    other.transform().SetLocalRotation(Quaternion::Euler(0, 0, -35));
    l.SetLocalPosition(Vector3(3, 4, 0));
    ExpectFresh(l, "building");  // fills every cache on the way

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the root moved", [&] { r.SetLocalPosition(Vector3(100, 50, 0)); }},
        {"the root turned", [&] { r.SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"the middle scaled unevenly", [&] { m.SetLocalScale(Vector3(2, 0.5f, 1)); }},
        {"one component of the root's scale", [&] { Vector3 s = r.localScale(); s.x += 3; r.SetLocalScale(s); }},
        {"one component of the middle's position", [&] { Vector3 p = m.localPosition(); p.y -= 8; m.SetLocalPosition(p); }},
        {"the leaf moved by world position", [&] { l.SetPosition(Vector3(20, 30, 0)); }},
        {"the leaf turned by world rotation", [&] { l.SetRotation(Quaternion::Euler(0, 0, 10)); }},
        {"a rotation written unnormalised", [&] { m.SetLocalRotation(Quaternion(0, 0, 0.6f, 1.2f)); }},
        {"re-parented keeping its place", [&] { l.SetParent(&other.transform(), true); }},
        {"the new parent moved", [&] {
             Vector3 p = other.transform().localPosition();
             p.x += 5;
             other.transform().SetLocalPosition(p);
         }},
        {"the middle's position written through its field list", [&] {
             const Vector3 at(-7, 9, 0);
             WriteField(m, "localPosition", &at, sizeof at);
         }},
        {"the root's rotation written through its field list", [&] {
             const Quaternion turn = Quaternion::Euler(0, 0, 55);
             WriteField(r, "localRotation", &turn, sizeof turn);
         }},
        {"re-parented keeping its local values", [&] { l.SetParent(&m, false); }},
        {"moved to the root", [&] { l.SetParent(nullptr, true); }},
        {"back under the middle", [&] { l.SetParent(&m, true); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        ExpectFresh(l, what);
        ExpectFresh(m, what);
    }
}

TEST_F(TransformCache, AChildKeepsNoPlacementFromAParentThatWasFreed)
{
    SceneObject& first = SceneObject::Create("First");
    first.transform().SetLocalPosition(Vector3(500, 0, 0));
    SceneObject& child = SceneObject::Create("Child", &first);
    child.transform().SetLocalPosition(Vector3(1, 1, 0));
    ASSERT_EQ(child.transform().position(), Vector3(501, 1, 0));

    // Out from under its parent, which is then freed; a new parent may well take the same memory.
    child.transform().SetParent(nullptr, false);
    Destroy(first);
    Step();
    SceneObject& second = SceneObject::Create("Second");
    second.transform().SetLocalPosition(Vector3(-20, 0, 0));
    child.transform().SetParent(&second.transform(), false);
    EXPECT_EQ(child.transform().position(), Vector3(-19, 1, 0));
    ExpectFresh(child.transform(), "a new parent");
}
