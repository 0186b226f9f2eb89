#pragma once
// Checked handle to a scene object or component. Tests false once the target is destroyed (marked), and
// never dangles: it resolves through the handle table on every use.
#include <cstdint>
#include <type_traits>

#include "platform/EngineObject.h"

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* aTarget) { Reset(aTarget); }
    Ref(T& aTarget) { Reset(&aTarget); }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& aOther)
    {
        Reset(aOther.Get());
    }

    void Reset(T* aTarget = nullptr)
    {
        if (!aTarget) {
            _index = 0;
            _generation = 0;
            return;
        }
        const EngineObject* o = ToObject(aTarget);
        if (!o) {
            _index = 0;
            _generation = 0;
            return;
        }
        _index = o->HandleIndex();
        _generation = o->HandleGeneration();
    }

    // The target, or null when it never was set, was destroyed, or was freed.
    T* Get() const
    {
        EngineObject* o = HandleTable::Resolve(_index, _generation);
        if (!o || o->IsDestroyed()) return nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    // Like Get, but also finds a target that is marked destroyed and not freed yet (teardown code).
    T* GetEvenIfDestroyed() const
    {
        EngineObject* o = HandleTable::Resolve(_index, _generation);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    bool IsNull() const { return _index == 0; }
    std::uint32_t Index() const { return _index; }
    std::uint32_t Generation() const { return _generation; }

    // Identity, not liveness: two handles to the same slot and generation are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a._index == b._index && a._generation == b._generation; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static const EngineObject* ToObject(T* aTarget)
    {
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return aTarget;
        } else {
            return dynamic_cast<const EngineObject*>(aTarget);
        }
    }

    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// True when the object exists for the game (not null, not marked destroyed).
inline bool IsAlive(const EngineObject* aObject) { return aObject && !aObject->IsDestroyed(); }
