// The order of an object's children under the moves a busy container sees (children leaving for another
// parent and coming back, moved to the end or to an index, destroyed, added), checked against a plain list
// after every move: child count, each index, each sibling index, and the walks that see the children.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "support/EngineFixture.h"

namespace {
using SiblingOrder = EngineTest;

class Tag : public Component {
public:
    std::string id;
    void DeclareFields(Fields& aFields) override { aFields.Authored("id", id); }
};

// Counts its parent's children when switched on, as layout code does: a read that closes the holes.
class ParentCounter : public Component {
public:
    inline static int enabled = 0;
    void OnEnable() override
    {
        ++enabled;
        if (SceneObject* p = gameObject().parent()) (void)p->childCount();
    }
};

// Where each child ought to be, and the object itself to compare against it.
void ExpectOrder(const SceneObject& aParent, const std::vector<SceneObject*>& aModel, const std::string& aAfter)
{
    ASSERT_EQ(aParent.childCount(), static_cast<int>(aModel.size())) << "after " << aAfter;
    for (int i = 0; i < aParent.childCount(); ++i) {
        EXPECT_EQ(aParent.GetChild(i), aModel[static_cast<std::size_t>(i)]) << "child " << i << " after " << aAfter;
        EXPECT_EQ(aModel[static_cast<std::size_t>(i)]->GetSiblingIndex(), i) << "sibling index after " << aAfter;
    }
    std::vector<Tag*> tags;
    aParent.GetComponentsInChildren(tags, true);
    ASSERT_EQ(tags.size(), aModel.size()) << "walk after " << aAfter;
    for (std::size_t i = 0; i < tags.size(); ++i)
        EXPECT_EQ(&tags[i]->gameObject(), aModel[i]) << "walk order after " << aAfter;
}
} // namespace

TEST_F(SiblingOrder, ChildrenKeepTheirOrderThroughEveryKindOfMove)
{
    SceneObject& container = SceneObject::Create("Container");
    SceneObject& hand = SceneObject::Create("Hand");
    std::vector<SceneObject*> model;
    int made = 0;
    auto add = [&] {
        SceneObject& c = SceneObject::Create("c" + std::to_string(made), &container);
        c.AddComponent<Tag>().id = c.GetName();
        ++made;
        model.push_back(&c);
    };
    for (int i = 0; i < 60; ++i) add();

    std::mt19937 random(12345);
    auto pick = [&] { return static_cast<std::size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(model.size()) - 1)(random)); };
    for (int step = 0; step < 2000 && !model.empty(); ++step) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        const std::size_t at = pick();
        SceneObject* c = model[at];
        std::string what;
        if (kind <= 3) {
            // Out to another parent and back: the end of the list.
            what = "a trip through the hand";
            c->transform().SetParent(&hand.transform(), false);
            c->transform().SetParent(&container.transform(), true);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            model.push_back(c);
        } else if (kind <= 5) {
            what = "moved to the end";
            c->SetAsLastSibling();
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            model.push_back(c);
        } else if (kind == 6) {
            const std::size_t to = pick();
            what = "moved to index " + std::to_string(to);
            c->SetSiblingIndex(static_cast<int>(to));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(to), c);
        } else if (kind == 7) {
            what = "destroyed";
            Destroy(c);
            Step();
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (kind == 8) {
            what = "left for good";
            c->transform().SetParent(&hand.transform(), true);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            what = "a new child";
            add();
        }
        // Most steps check only the sibling index of the one moved, so holes can pile up between full checks.
        if (step % 7 == 0) {
            ExpectOrder(container, model, what + " at step " + std::to_string(step));
        } else if (kind != 7 && kind != 8) {
            EXPECT_EQ(container.FindChild(c->GetName()), c) << what << " at step " << step;
        }
        if (HasFailure()) return;
    }
    ExpectOrder(container, model, "the last step");
}

TEST_F(SiblingOrder, SwitchingOnAContainerReachesEveryChildAfterSomeLeftOrMoved)
{
    // A fitter on the container: the layout's look at what changed stops there instead of walking the children.
    SceneObject& container = SceneObject::CreateUI("Container");
    container.AddComponent<ContentSizeFitter>();
    SceneObject& elsewhere = SceneObject::Create("Elsewhere");
    elsewhere.SetActive(false);
    std::vector<SceneObject*> children;
    for (int i = 0; i < 30; ++i) {
        SceneObject& c = SceneObject::Create("c" + std::to_string(i), &container);
        c.AddComponent<ParentCounter>();
        children.push_back(&c);
    }
    container.SetActive(false);
    // The first dozen go to the end and three leave: the front of the list is empty slots, and each child
    // switched on counts its siblings in the middle of the walk.
    for (int i = 0; i < 12; ++i) children[static_cast<std::size_t>(i)]->SetAsLastSibling();
    for (int i = 12; i < 15; ++i) children[static_cast<std::size_t>(i)]->transform().SetParent(&elsewhere.transform(), true);
    ParentCounter::enabled = 0;
    container.SetActive(true);
    EXPECT_EQ(ParentCounter::enabled, 27);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(children[static_cast<std::size_t>(i)]->activeInHierarchy(), i < 12 || i >= 15) << i;
    ASSERT_EQ(container.childCount(), 27);
    EXPECT_EQ(container.GetChild(0), children[15]);
    EXPECT_EQ(container.GetChild(26), children[11]);
}
