#pragma once
// Markers a scene object carries so SceneReferences can list it.
#include "platform/Component.h"

class IAutoReferencer {
public:
    virtual ~IAutoReferencer() = default;
};

class AutoReferencerBase : public Component, public IAutoReferencer {};

template <class T>
class AutoReferencer : public AutoReferencerBase {
public:
    T* Target() const { return GetComponent<T>(); }
};
