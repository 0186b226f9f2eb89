#pragma once
// Delivers one pointer event to the components of an object that handle it, or to the nearest parent that
// has such components. Only active, enabled components receive events; each call is game code.
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/input/PointerEventData.h"

class ExecuteEvents {
public:
    // Calls every handler H on aTarget; true when there was one.
    template <class H, class F>
    static bool Execute(SceneObject* aTarget, F&& aCall)
    {
        if (!aTarget || aTarget->IsDestroyed()) return false;
        std::vector<H*> handlers;
        Collect<H>(*aTarget, handlers);
        for (H* h : handlers) {
            auto* c = dynamic_cast<Component*>(h);
            Ref<Component> alive(c);
            if (!alive) continue;
            CallGameCode("pointer event", c, [&] { aCall(*h); });
        }
        return !handlers.empty();
    }

    // The first object from aStart up its parents that has a handler H.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* aStart)
    {
        for (SceneObject* o = aStart; o; o = o->parent()) {
            if (o->IsDestroyed()) continue;
            std::vector<H*> handlers;
            Collect<H>(*o, handlers);
            if (!handlers.empty()) return o;
        }
        return nullptr;
    }

    // Executes on the first object up the hierarchy that handles H; returns it (or null).
    template <class H, class F>
    static SceneObject* ExecuteHierarchy(SceneObject* aStart, F&& aCall)
    {
        SceneObject* target = GetEventHandler<H>(aStart);
        if (target) Execute<H>(target, aCall);
        return target;
    }

private:
    template <class H>
    static void Collect(const SceneObject& aObject, std::vector<H*>& aOut)
    {
        for (int i = 0; i < aObject.ComponentCount(); ++i) {
            Component* c = aObject.ComponentAt(i);
            if (!c || !c->isActiveAndEnabled()) continue;
            if (H* h = dynamic_cast<H*>(c)) aOut.push_back(h);
        }
    }
};
