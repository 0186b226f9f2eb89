#pragma once
// Hierarchy look-ups on scene objects that the engine's own look-ups do not offer: by ancestor component or
// tag, children-only component searches, and a parent walk that can include inactive objects.
#include <string_view>
#include <vector>

#include "platform/SceneObject.h"

class SceneObjectExtension {
public:
    // Its creation steps run and it ends inactive.
    static void InitAndDeactivate(SceneObject& aGo);

    template <class T>
    static bool IsChildOfComponent(const SceneObject& aGo)
    {
        for (const SceneObject* o = aGo.parent(); o; o = o->parent())
            if (o->GetComponent<T>()) return true;
        return false;
    }
    template <class T>
    static bool HasOrIsChildOfComponent(const SceneObject& aGo)
    {
        return aGo.GetComponent<T>() != nullptr || IsChildOfComponent<T>(aGo);
    }

    static bool IsChildOfTag(const SceneObject& aGo, std::string_view aTag);
    static bool HasOrIsChildOfTag(const SceneObject& aGo, std::string_view aTag);

    // The subtree's components of type T in the engine's order, without the object's own.
    template <class T>
    static std::vector<T*> GetOnlyComponentsInChildren(const SceneObject& aGo, bool aIncludeInactive = false)
    {
        std::vector<T*> all;
        aGo.GetComponentsInChildren<T>(all, aIncludeInactive);
        std::vector<T*> out;
        for (T* c : all)
            if (&c->gameObject() != &aGo) out.push_back(c);
        return out;
    }
    // The first of the subtree; when that is the object's own, the second one.
    template <class T>
    static T* GetOnlyComponentInChildren(const SceneObject& aGo, bool aIncludeInactive = false)
    {
        std::vector<T*> all;
        aGo.GetComponentsInChildren<T>(all, aIncludeInactive);
        if (all.empty()) return nullptr;
        if (&all[0]->gameObject() != &aGo) return all[0];
        return all.size() > 1 ? all[1] : nullptr;
    }
    // From the object up through its ancestors; objects inactive in the hierarchy are skipped unless
    // aIncludeInactive.
    template <class T>
    static T* GetComponentInParentExtended(const SceneObject& aGo, bool aIncludeInactive = false)
    {
        for (const SceneObject* o = &aGo; o; o = o->parent()) {
            if (o->IsDestroyed()) continue;
            if (!aIncludeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
};
