#pragma once
// One scene instance per type T (T derives MasterSingleton<T>): the first to register wins; a later one
// removes itself, or its whole object when the object holds nothing else.
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"

template <class T>
class MasterSingleton : public Component {
public:
    static T* Instance() { return Context::Get<Slot>().instance.Get(); }
    static bool HasInstance() { return Instance() != nullptr; }

    void Awake() override { Register(); }
    void OnEnable() override
    {
        if (!HasInstance()) Register();
    }
    void OnApplicationQuit() override { Context::Get<Slot>().instance = nullptr; }

protected:
    void Register()
    {
        auto& slot = Context::Get<Slot>();
        T* current = slot.instance.Get();
        if (current == static_cast<T*>(this)) return;
        if (current) {
            Log::Warning(Format("More than one singleton object of type {0} exists.", TypeName<T>()), this);
            if (gameObject().LiveComponentCount() == 2) {
                Destroy(gameObject());
            } else {
                Destroy(*this);
            }
            return;
        }
        slot.instance = Ref<T>(static_cast<T*>(this));
    }

private:
    struct Slot {
        Ref<T> instance;
    };
};
