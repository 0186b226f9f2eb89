/*
 * Checks how CanvasGroup::EffectiveFor combines the groups above an object into one state. Each
 * table row describes a chain of nested objects; the loop builds it from the root down, asks for
 * the state of the deepest object and compares it with the row's expectation. Alphas multiply and
 * the two flags are ANDed, while a disabled group is skipped and an ignoring one shuts out what
 * lies above it.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "support/UiFixture.h"

using CanvasGroups = UiTest;

TEST_F(CanvasGroups, EffectiveValuesMultiplyAndCombineDownTheHierarchy)
{
    struct Level {
        // When false the level is a bare object and its other fields are not read.
        bool hasGroup;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        bool ignoreParentGroups;
        bool enabled;
    };
    struct Case {
        const char* name;
        std::vector<Level> chain;  // root first
        CanvasGroupState expected;
    };
    // In the ignoring case the result is 0.8 and not 0.1 * 0.8 = 0.08, and the root's false flags
    // are dropped along with its alpha.
    const Case cases[] = {
        {"no groups", {{false, 1, true, true, false, true}, {false, 1, true, true, false, true}}, {1.0f, true, true}},
        {"alphas multiply", {{true, 0.5f, true, true, false, true}, {true, 0.5f, true, true, false, true}}, {0.25f, true, true}},
        {"a non-interactable parent wins",
         {{true, 1, false, true, false, true}, {true, 1, true, true, false, true}},
         {1.0f, false, true}},
        {"raycast blocking ANDs",
         {{true, 1, true, false, false, true}, {false, 1, true, true, false, true}},
         {1.0f, true, false}},
        {"ignoring parents cuts the chain",
         {{true, 0.1f, false, false, false, true}, {true, 0.8f, true, true, true, true}},
         {0.8f, true, true}},
        {"a disabled group counts for nothing",
         {{true, 0.1f, false, false, false, false}, {true, 0.5f, true, true, false, true}},
         {0.5f, true, true}},
    };
    for (const Case& c : cases) {
        // Null makes the first level a root; after the loop this points to the deepest level.
        SceneObject* parent = nullptr;
        for (const Level& l : c.chain) {
            SceneObject& o = SceneObject::CreateUI("level", parent);
            if (l.hasGroup) {
                auto& g = o.AddComponent<CanvasGroup>();
                g.alpha = l.alpha;
                g.interactable = l.interactable;
                g.blocksRaycasts = l.blocksRaycasts;
                g.ignoreParentGroups = l.ignoreParentGroups;
                g.SetEnabled(l.enabled);
            }
            parent = &o;
        }
        // Dereferences parent, so a case needs at least one level in its chain.
        const CanvasGroupState s = CanvasGroup::EffectiveFor(*parent);
        EXPECT_FLOAT_EQ(s.alpha, c.expected.alpha) << c.name;
        EXPECT_EQ(s.interactable, c.expected.interactable) << c.name;
        EXPECT_EQ(s.blocksRaycasts, c.expected.blocksRaycasts) << c.name;
    }
}
