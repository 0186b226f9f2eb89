#pragma once
// Creates objects (views) from templates at resource paths.
#include <string_view>

#include "platform/Instantiate.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"

class ObjectFactory {
public:
    // The new object's own T, else the first T among its children; null when the template is missing.
    // Under a parent the object is attached without keeping its world position.
    template <class T>
    static T* Create(std::string_view aPath, Transform* aParent = nullptr)
    {
        const SceneObject* proto = Resources::Load(aPath);
        if (!proto) return nullptr;
        SceneObject& made = Instantiate(*proto, aParent ? &aParent->gameObject() : nullptr, false);
        if (T* t = made.GetComponent<T>()) return t;
        return made.GetComponentInChildren<T>(true);
    }
};
