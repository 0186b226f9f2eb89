#pragma once
// The scene's list of data assets, found by exact type: Settings::GetReference<GameSettings>().
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/DataAsset.h"

class Settings final : public Component {
public:
    void DeclareFields(Fields& aFields) override { aFields.Authored("_references", _references); }
    void Awake() override
    {
        auto& s = Context::Get<State>();
        s.references = _references;
        s.filled = true;
    }

    // The first listed asset whose run-time type is exactly T (a subclass does not match), or null.
    template <class T>
    static T* GetReference()
    {
        auto& s = Context::Get<State>();
        if (!s.filled) return nullptr;
        for (DataAsset* a : s.references)
            if (a && typeid(*a) == typeid(T)) return static_cast<T*>(a);
        return nullptr;
    }

    std::vector<DataAsset*> _references;

private:
    struct State {
        std::vector<DataAsset*> references;
        bool filled = false;
    };
};
