#pragma once
// Deep copies of object trees: a template's prototype or any live object. Components copy their authored
// fields only; a handle that points inside the copied tree is remapped to the copy.
#include <memory>

#include "platform/Quaternion.h"
#include "platform/SceneObject.h"
#include "platform/Vector3.h"

// A dormant copy (no scene, no lifecycle yet).
std::unique_ptr<SceneObject> CloneDormant(const SceneObject& aOriginal);

// A copy in the active scene, under aParent or at the root. An active copy runs creation and enable inside
// this call; an inactive one waits for its first activation.
SceneObject& Instantiate(const SceneObject& aOriginal, SceneObject* aParent = nullptr, bool aWorldPositionStays = false);
SceneObject& Instantiate(const SceneObject& aOriginal, Vector3 aPosition, Quaternion aRotation,
                         SceneObject* aParent = nullptr);

// The same component in a copy of its object.
template <class T>
T& Instantiate(const T& aComponent, SceneObject* aParent = nullptr, bool aWorldPositionStays = false)
{
    const SceneObject& original = aComponent.gameObject();
    int index = 0;
    for (int i = 0; i < original.ComponentCount(); ++i)
        if (original.ComponentAt(i) == &aComponent) index = i;
    SceneObject& copy = Instantiate(original, aParent, aWorldPositionStays);
    return *static_cast<T*>(copy.ComponentAt(index));
}
