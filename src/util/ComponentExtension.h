/*
 * Passes look-ups by component type or tag on to SceneObjectExtension, using the component's own
 * object, and copies a component to another object. CopyTo picks or adds the target, has
 * CopyFields fill it, and only then removes the source if asked. Nothing is kept between calls.
 */
#pragma once
// The scene-object look-ups started from a component's object, and copying a component with its declared
// fields onto another object.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "util/SceneObjectExtension.h"

class ComponentExtension {
public:
    // Add makes a new component even where the object already has one of the type; AddIfMissing
    // adds only when the look-up for T finds none.
    enum class CopyMode { Add = 0, AddIfMissing = 1 };

    static void InitAndDeactivate(Component& aComponent) { SceneObjectExtension::InitAndDeactivate(aComponent.gameObject()); }
    template <class T>
    static bool IsChildOfComponent(const Component& aComponent)
    {
        return SceneObjectExtension::IsChildOfComponent<T>(aComponent.gameObject());
    }
    template <class T>
    static bool HasOrIsChildOfComponent(const Component& aComponent)
    {
        return SceneObjectExtension::HasOrIsChildOfComponent<T>(aComponent.gameObject());
    }
    static bool IsChildOfTag(const Component& aComponent, std::string_view aTag)
    {
        return SceneObjectExtension::IsChildOfTag(aComponent.gameObject(), aTag);
    }
    static bool HasOrIsChildOfTag(const Component& aComponent, std::string_view aTag)
    {
        return SceneObjectExtension::HasOrIsChildOfTag(aComponent.gameObject(), aTag);
    }
    template <class T>
    static std::vector<T*> GetOnlyComponentsInChildren(const Component& aComponent, bool aIncludeInactive = false)
    {
        return SceneObjectExtension::GetOnlyComponentsInChildren<T>(aComponent.gameObject(), aIncludeInactive);
    }
    template <class T>
    static T* GetOnlyComponentInChildren(const Component& aComponent, bool aIncludeInactive = false)
    {
        return SceneObjectExtension::GetOnlyComponentInChildren<T>(aComponent.gameObject(), aIncludeInactive);
    }
    template <class T>
    static T* GetComponentInParentExtended(const Component& aComponent, bool aIncludeInactive = false)
    {
        return SceneObjectExtension::GetComponentInParentExtended<T>(aComponent.gameObject(), aIncludeInactive);
    }

    // Adds a component of aOriginal's exact type to aTo (with AddIfMissing, reuses aTo's component of type T)
    // and copies every declared field but the injected ones; with aRemoveOriginalComponent the source is
    // destroyed.
    template <class T>
    static T& CopyTo(T& aOriginal, SceneObject& aTo, CopyMode aCopyMode, bool aRemoveOriginalComponent)
    {
        Component* target = aCopyMode == CopyMode::AddIfMissing ? aTo.GetComponent<T>() : nullptr;
        if (!target) {
            // aOriginal may be of a type derived from T, so its run-time type is asked for first;
            // the static type T serves only when that gives null.
            const ComponentType* type = aOriginal.componentType();
            target = &aTo.AddComponent(type ? *type : ComponentTypeOf<T>());
        }
        CopyFields(aOriginal, *target);
        // Removal comes after the copy because CopyFields reads the source's fields in place.
        if (aRemoveOriginalComponent) RemoveComponent(aOriginal);
        // The cast is not checked at run time: it relies on the target having been found as a T or
        // made from aOriginal's own type.
        return *static_cast<T*>(target);
    }

private:
    // Fields pair up by name and codec; a target field without a partner keeps its value. Passing
    // the same component twice does nothing.
    static void CopyFields(Component& aFrom, Component& aTo);
    static void RemoveComponent(Component& aComponent);
};
