/*
 * Copies the authored list into state held by Context when the component awakes, so the static
 * GetReference needs no instance.
 */
#pragma once
// The scene's list of marked objects, found by the exact type of their marker.
#include <typeinfo>
#include <vector>

#include "core/AutoReferencer.h"
#include "platform/Context.h"

class SceneReferences final : public Component {
public:
    void DeclareFields(Fields& aFields) override { aFields.Authored("_references", _references); }
    void Awake() override
    {
        auto& s = Context::Get<State>();
        // The newest component to awake replaces the earlier list instead of adding to it.
        s.references.clear();
        for (auto& r : _references) s.references.push_back(r);
    }

    template <class T>
    static T* GetReference()
    {
        for (auto& r : Context::Get<State>().references) {
            AutoReferencerBase* a = r.Get();
            // An object of a class derived from T does not match; the exact match makes the cast
            // valid.
            if (a && typeid(*a) == typeid(T)) return static_cast<T*>(a);
        }
        return nullptr;
    }

    std::vector<Ref<AutoReferencerBase>> _references;

private:
    struct State {
        std::vector<Ref<AutoReferencerBase>> references;
    };
};
