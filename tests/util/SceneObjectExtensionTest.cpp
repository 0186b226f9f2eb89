/*
 * Checks the helpers that search a scene tree up and down from an object, run an inactive object
 * through its start, test layers, and copy a component's fields to another object. The fixture
 * builds one small tree, with a marker component at the top and another on an inactive branch. The
 * search tests then ask the same question with the object itself, or inactive objects, left in or
 * out.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "util/ComponentExtension.h"
#include "util/SceneObjectExtension.h"
#include "util/SceneObjectExtensions.h"

namespace {

// Holds a number, a text, a reference and a run-time counter, so a copy can be checked for each of
// these kinds of field.
class Marker : public Component {
public:
    int value = 0;
    std::string text;
    Ref<SceneObject> link;
    int runTimeCount = 0;
    void DeclareFields(Fields& aFields) override
    {
        // A copy sees the fields through this declaration, so a new member has to be added here to
        // take part in it.
        aFields.Authored("value", value).Authored("text", text).Authored("link", link).RunTime("runTimeCount", runTimeCount);
    }
};

// Never added to an object, so a look-up for it must come back empty.
class OtherMarker : public Component {};

} // namespace

class SceneObjectExtensionTest : public EngineTest {
protected:
    // root (Marker) / mid (tag "Enemy") / leaf, and root / side (Marker, inactive)
    void SetUp() override
    {
        EngineTest::SetUp();
        root = &SceneObject::Create("root");
        mid = &SceneObject::Create("mid", root);
        leaf = &SceneObject::Create("leaf", mid);
        side = &SceneObject::Create("side", root);
        rootMarker = &root->AddComponent<Marker>();
        sideMarker = &side->AddComponent<Marker>();
        // Side keeps its marker but is inactive, which is what tells the default look-ups from
        // those that include inactive objects.
        side->SetActive(false);
        mid->tag = "Enemy";
    }
    SceneObject* root = nullptr;
    SceneObject* mid = nullptr;
    SceneObject* leaf = nullptr;
    SceneObject* side = nullptr;
    Marker* rootMarker = nullptr;
    Marker* sideMarker = nullptr;
};

TEST_F(SceneObjectExtensionTest, AncestorComponentAndTagTestsSkipOrIncludeTheObjectItself)
{
    // Leaf has mid and root above it and finds root's marker. Root has a marker of its own but no
    // parent, so only the form that includes the object itself says yes.
    EXPECT_TRUE(SceneObjectExtension::IsChildOfComponent<Marker>(*leaf));
    EXPECT_FALSE(SceneObjectExtension::IsChildOfComponent<Marker>(*root));
    EXPECT_TRUE(SceneObjectExtension::HasOrIsChildOfComponent<Marker>(*root));
    EXPECT_FALSE(SceneObjectExtension::HasOrIsChildOfComponent<OtherMarker>(*leaf));

    EXPECT_TRUE(SceneObjectExtension::IsChildOfTag(*leaf, "Enemy"));
    EXPECT_FALSE(SceneObjectExtension::IsChildOfTag(*mid, "Enemy"));
    EXPECT_TRUE(SceneObjectExtension::HasOrIsChildOfTag(*mid, "Enemy"));
    EXPECT_FALSE(SceneObjectExtension::HasOrIsChildOfTag(*root, "Enemy"));
    EXPECT_TRUE(ComponentExtension::IsChildOfTag(leaf->transform(), "Enemy"));
}

TEST_F(SceneObjectExtensionTest, OnlyChildrenLookUpsLeaveTheObjectsOwnComponentOut)
{
    // Below root the only marker sits on the inactive side, so the default search is empty. The
    // flag brings that one in, and root's own marker stays out either way.
    EXPECT_TRUE(SceneObjectExtension::GetOnlyComponentsInChildren<Marker>(*root).empty());
    EXPECT_EQ(SceneObjectExtension::GetOnlyComponentInChildren<Marker>(*root), nullptr);
    const auto withInactive = SceneObjectExtension::GetOnlyComponentsInChildren<Marker>(*root, true);
    ASSERT_EQ(withInactive.size(), 1u);
    EXPECT_EQ(withInactive[0], sideMarker);
    EXPECT_EQ(SceneObjectExtension::GetOnlyComponentInChildren<Marker>(*root, true), sideMarker);
    EXPECT_EQ(ComponentExtension::GetOnlyComponentInChildren<Marker>(*rootMarker, true), sideMarker);
    // No component of the type anywhere below: nothing.
    EXPECT_EQ(SceneObjectExtension::GetOnlyComponentInChildren<OtherMarker>(*root, true), nullptr);

    auto& leafMarker = leaf->AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtension::GetOnlyComponentInChildren<Marker>(*mid), &leafMarker);
}

TEST_F(SceneObjectExtensionTest, ParentWalkSkipsInactiveObjectsUnlessAsked)
{
    // Hangs below the inactive side, so the walk upwards goes through under, side and root.
    SceneObject& under = SceneObject::Create("under", side);
    EXPECT_EQ(SceneObjectExtension::GetComponentInParentExtended<Marker>(*leaf), rootMarker);
    // side is inactive: its own marker is skipped, root's is found.
    EXPECT_EQ(SceneObjectExtension::GetComponentInParentExtended<Marker>(under), rootMarker);
    EXPECT_EQ(SceneObjectExtension::GetComponentInParentExtended<Marker>(under, true), sideMarker);
}

TEST_F(SceneObjectExtensionTest, InitAndDeactivateRunsCreationAndEndsInactive)
{
    // Made inactive before it joins the tree, so AddChild must not run Awake; the empty journal
    // proves it. AddChild takes the object over by move, so only the returned reference may be
    // used from there on.
    auto proto = SceneObject::CreateDormant("proto");
    proto->SetActive(false);
    proto->AddComponent<Recorder>("r");
    SceneObject& placed = root->AddChild(std::move(proto));
    EXPECT_EQ(journal.Joined(), "");
    SceneObjectExtension::InitAndDeactivate(placed);
    // The start runs only when the object is switched on, so the helper has to activate it and
    // switch it off again, which gives the OnEnable and OnDisable pair.
    EXPECT_EQ(journal.Joined(), "r.Awake r.OnEnable r.OnDisable");
    EXPECT_FALSE(placed.activeSelf());
}

TEST_F(SceneObjectExtensionTest, LayerMaskFollowsStaticFunctions)
{
    leaf->layer = 5;
    // Layer 5 is bit 5, the value 32; the second mask has each bit but that one.
    EXPECT_TRUE(SceneObjectExtensions::IsInLayerMask(*leaf, 1 << 5));
    EXPECT_FALSE(SceneObjectExtensions::IsInLayerMask(*leaf, ~(1 << 5)));
}

TEST_F(SceneObjectExtensionTest, CopyToCopiesDeclaredFieldsAndCanRemoveTheSource)
{
    rootMarker->value = 7;
    rootMarker->text = "seven";
    rootMarker->link = leaf;
    rootMarker->runTimeCount = 3;

    // The last argument says whether the source is removed afterwards; false keeps rootMarker for
    // the next copies.
    Marker& added = ComponentExtension::CopyTo(*rootMarker, *leaf, ComponentExtension::CopyMode::Add, false);
    EXPECT_NE(&added, rootMarker);
    EXPECT_EQ(added.value, 7);
    EXPECT_EQ(added.text, "seven");
    EXPECT_EQ(added.link.Get(), leaf);  // a reference is kept, not remapped
    EXPECT_EQ(added.runTimeCount, 3);

    // AddIfMissing reuses the marker that is now there; Add makes a second one.
    rootMarker->value = 8;
    // The existing marker is overwritten, so value goes from 7 to 8 in the very object that added
    // refers to.
    Marker& reused = ComponentExtension::CopyTo(*rootMarker, *leaf, ComponentExtension::CopyMode::AddIfMissing, false);
    EXPECT_EQ(&reused, &added);
    EXPECT_EQ(added.value, 8);
    // This call removes the source, so rootMarker must not be used after it.
    ComponentExtension::CopyTo(*rootMarker, *leaf, ComponentExtension::CopyMode::Add, true);
    std::vector<Marker*> onLeaf;
    leaf->GetComponents(onLeaf);
    EXPECT_EQ(onLeaf.size(), 2u);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);  // the source is gone
}
