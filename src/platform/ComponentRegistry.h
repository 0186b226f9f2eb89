#pragma once
// Component types by name, for content that lists an object's components.
#include <string>
#include <string_view>

#include "platform/Component.h"

class ComponentRegistry {
public:
    template <class T>
    static void Register(std::string aName)
    {
        Add(std::move(aName), ComponentTypeOf<T>());
    }
    static const ComponentType* Find(std::string_view aName);
    static void Add(std::string aName, const ComponentType& aType);
};
