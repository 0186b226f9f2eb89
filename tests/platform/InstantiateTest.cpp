/*
 * Checks how object trees are copied and found again. A prototype is a dormant tree that runs no
 * lifecycle calls; Instantiate turns it, or a live object, into a new object in the scene, and the
 * journal filled by Recorder shows when the copy wakes. DeclareFields decides what travels:
 * authored fields are copied, run-time ones keep their defaults. Resources and AssetReference lead
 * to the same copying through a path or a guid, with the asynchronous form finishing on a later
 * frame.
 */
#include <gtest/gtest.h>

#include "platform/DataAsset.h"
#include "platform/Instantiate.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace {
struct Tuning : DataAsset {
    int power = 1;
    void DeclareFields(Fields& f) override { f.Authored("power", power); }
};

// Holds one field of each kind the copy must tell apart: references to an object and to a
// component, a shared asset pointer, plain values, a list and a run-time counter.
struct Link : Component {
    Ref<SceneObject> target;      // authored: remapped when inside the copy
    Ref<Link> peer;               // authored
    const Tuning* tuning = nullptr;
    int speed = 3;                // authored
    int hits = 0;                 // run-time: not copied
    std::vector<int> levels;
    void DeclareFields(Fields& f) override
    {
        f.Authored("target", target).Authored("peer", peer).Authored("tuning", tuning).Authored("speed", speed);
        f.Authored("levels", levels).RunTime("hits", hits);
    }
};

std::unique_ptr<SceneObject> MakePrototype(SceneObject& aOutside, const Tuning& aTuning)
{
    auto root = SceneObject::CreateDormant("Enemy");
    auto& link = root->AddComponent<Link>();
    root->AddComponent<Recorder>("enemy");
    auto child = SceneObject::CreateDormant("Muzzle");
    child->transform().SetLocalPosition(Vector3(1, 2, 0));
    auto& childLink = child->AddComponent<Link>();
    // The owning pointer moves into the root here, so the child is reached through the returned
    // reference from now on; childLink stays usable because the object itself is not replaced.
    SceneObject& childRef = root->AddChild(std::move(child));
    link.target = &childRef;      // inside
    link.peer = &childLink;       // inside
    childLink.target = &aOutside; // outside: stays
    link.tuning = &aTuning;
    link.speed = 9;
    // Differs from the default of 0 so that a wrongly copied run-time field would show up as 5 in
    // the copy.
    link.hits = 5;
    link.levels = {1, 2, 3};
    return root;
}
} // namespace

using Instantiation = EngineTest;

TEST_F(Instantiation, DeepCopyRemapsInsideReferencesKeepsOutsideOnesAndCopiesAuthoredFieldsOnly)
{
    auto& outside = SceneObject::Create("Outside");
    auto& tuning = AssetRegistry::Create<Tuning>("Tuning");
    auto proto = MakePrototype(outside, tuning);
    EXPECT_TRUE(journal.lines.empty());  // a prototype runs no lifecycle

    SceneObject& copy = Instantiate(*proto);
    EXPECT_EQ(journal.Joined(), "enemy.Awake enemy.OnEnable");  // inside the call
    auto* link = copy.GetComponent<Link>();
    ASSERT_NE(link, nullptr);
    SceneObject* muzzle = copy.FindChild("Muzzle");
    ASSERT_NE(muzzle, nullptr);
    // Target and peer pointed into the prototype's own tree, so they must now point at the
    // matching parts of the copy, not back at the prototype.
    EXPECT_EQ(link->target.Get(), muzzle);
    EXPECT_EQ(link->peer.Get(), muzzle->GetComponent<Link>());
    EXPECT_EQ(muzzle->GetComponent<Link>()->target.Get(), &outside);
    // The asset is shared, not cloned: the copy holds the very same pointer.
    EXPECT_EQ(link->tuning, &tuning);
    EXPECT_EQ(link->speed, 9);
    EXPECT_EQ(link->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(link->hits, 0);
    EXPECT_EQ(muzzle->transform().localPosition(), Vector3(1, 2, 0));
    EXPECT_TRUE(proto->IsDormant());
}

TEST_F(Instantiation, LiveObjectCopyAndInactiveCopyWaitsForActivation)
{
    auto& original = SceneObject::Create("Coin");
    original.AddComponent<Recorder>("coin");
    original.SetActive(false);
    // The original already woke when its Recorder was added, so those entries are cleared to leave
    // only what the copy writes.
    journal.Clear();
    SceneObject& copy = Instantiate(original);
    // The copy takes over the original's inactive state, which is what holds back its Awake and
    // OnEnable.
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(journal.lines.empty());
    copy.SetActive(true);
    EXPECT_EQ(journal.Joined(), "coin.Awake coin.OnEnable");
}

TEST_F(Instantiation, UnderAParentKeepsLocalValuesOrWorldPlacementOnRequest)
{
    auto& parent = SceneObject::Create("Parent");
    parent.transform().SetLocalPosition(Vector3(10, 0, 0));
    auto& original = SceneObject::Create("Thing");
    original.transform().SetLocalPosition(Vector3(1, 0, 0));
    // With false the local position (1, 0, 0) is kept and the parent's 10 is added, giving 11.
    // With true the world position stays at 1, which under this parent means a local x of -9.
    SceneObject& local = Instantiate(original, &parent, false);
    EXPECT_EQ(local.transform().position(), Vector3(11, 0, 0));
    SceneObject& world = Instantiate(original, &parent, true);
    EXPECT_TRUE(Vector3::Approximately(world.transform().position(), Vector3(1, 0, 0)));
}

TEST_F(Instantiation, ResourcesBuildOncePrototypeAndAssetReferencesCompleteOnALaterFrame)
{
    int builds = 0;
    Resources::Register("UI/ShopView/ShopView", [&] {
        ++builds;
        auto root = SceneObject::CreateDormant("ShopView");
        root->AddComponent<Recorder>("shop");
        return root;
    });
    Resources::RegisterGuid("0f3c", "UI/ShopView/ShopView");
    EXPECT_NE(Resources::Load("UI/ShopView/ShopView"), nullptr);
    EXPECT_NE(Resources::Load<Recorder>("UI/ShopView/ShopView"), nullptr);
    // Two loads, one of them by component type, share one build; the count is still 1 after the
    // instance made below.
    EXPECT_EQ(builds, 1);

    AssetReference ref{"0f3c"};
    EXPECT_TRUE(ref.RuntimeKeyIsValid());
    Task<SceneObject*> t = ref.InstantiateAsync();
    EXPECT_FALSE(t.IsCompleted());  // never inside the call
    EXPECT_TRUE(journal.lines.empty());
    Step();
    ASSERT_TRUE(t.IsCompleted());
    SceneObject* made = t.Result();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "ShopView");
    Ref<SceneObject> handle(made);
    AssetReference::ReleaseInstance(made);
    // The handle goes empty inside the release call, with no frame step in between.
    EXPECT_FALSE(handle);
    EXPECT_EQ(builds, 1);
}

TEST_F(Instantiation, ComponentLookUps)
{
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Tagged : Component, Marker {};
    auto& root = SceneObject::Create("root");
    auto& mid = SceneObject::Create("mid", &root);
    auto& leaf = SceneObject::Create("leaf", &mid);
    auto& hidden = SceneObject::Create("hidden", &root);
    auto& onLeaf = leaf.AddComponent<Tagged>();
    auto& onHidden = hidden.AddComponent<Tagged>();
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Tagged>(), &onLeaf);
    // The upward search begins at the object itself, so leaf finds its own Transform before those
    // of mid and root.
    EXPECT_EQ(leaf.GetComponentInParent<Transform>(), &leaf.transform());
    EXPECT_EQ(leaf.GetComponentInParent<Tagged>(), &onLeaf);
    // Tagged sits only on leaf, below mid, and an upward search does not look down.
    EXPECT_EQ(mid.GetComponentInParent<Tagged>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), static_cast<Marker*>(&onLeaf));  // by interface
    std::vector<Tagged*> all;
    // The true argument includes inactive objects, here and in the calls below; without it the
    // component on hidden is passed over, even when hidden itself is asked.
    root.GetComponentsInChildren<Tagged>(all, true);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(scene->CountObjectsOfType<Tagged>(), 1);
    EXPECT_EQ(scene->CountObjectsOfType<Tagged>(true), 2);
    EXPECT_EQ(hidden.GetComponentInChildren<Tagged>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<Tagged>(true), &onHidden);
    EXPECT_EQ(scene->Find("root/mid/leaf"), &leaf);
}
