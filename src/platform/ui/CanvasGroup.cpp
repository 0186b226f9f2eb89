/*
 * Works out the alpha and input gates that canvas groups impose on an object. Combine goes one
 * level down from a parent state already known, while EffectiveFor needs no such state and climbs
 * from the object itself. Disabled and destroyed groups count for nothing in either.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/SceneObject.h"

void CanvasGroup::DeclareFields(Fields& aFields)
{
    aFields.Authored("alpha", alpha)
        .Authored("interactable", interactable)
        .Authored("blocksRaycasts", blocksRaycasts)
        .Authored("ignoreParentGroups", ignoreParentGroups);
}

CanvasGroupState CanvasGroup::Combine(const CanvasGroupState& aParent, const SceneObject& aObject)
{
    CanvasGroupState s = aParent;
    for (int i = 1; i < aObject.ComponentCount(); ++i) {
        auto* g = ComponentAs<CanvasGroup>(aObject.ComponentAt(i));
        if (!g || g->IsDestroyed() || !g->enabled()) continue;
        // Reset before this group's own values go in: under a parent alpha of 0.5, an alpha of 0.8
        // here gives 0.8, not 0.4.
        if (g->ignoreParentGroups) s = CanvasGroupState{};
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

CanvasGroupState CanvasGroup::EffectiveFor(const SceneObject& aObject)
{
    // Products and ANDs do not care about order: gather upwards until a group that ignores its parents.
    CanvasGroupState s;
    for (const SceneObject* o = &aObject; o; o = o->parent()) {
        bool stops = false;
        for (int i = 1; i < o->ComponentCount(); ++i) {
            auto* g = ComponentAs<CanvasGroup>(o->ComponentAt(i));
            if (!g || g->IsDestroyed() || !g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // Only noted here, so the other groups on this object still count before the climb
            // ends.
            stops = stops || g->ignoreParentGroups;
        }
        if (stops) break;
    }
    return s;
}
