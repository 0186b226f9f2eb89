#pragma once
// An owning callable with its captures stored inside it: for callbacks made in steady play (a bullet's
// arrival), where a std::function would allocate once its captures pass its small buffer. A callable larger
// than the capacity does not compile, so the fault shows at the place that made it.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature, std::size_t CAPACITY = 48>
class InplaceFunction;

template <class R, class... Args, std::size_t CAPACITY>
class InplaceFunction<R(Args...), CAPACITY> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, InplaceFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InplaceFunction(F&& aCallable)
    {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= CAPACITY, "the callable's captures do not fit: raise the capacity or capture less");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(aCallable));
        _ops = &OpsFor<Stored>;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    InplaceFunction(InplaceFunction&& aOther) noexcept { MoveFrom(aOther); }
    InplaceFunction& operator=(InplaceFunction&& aOther) noexcept
    {
        if (this != &aOther) {
            Reset();
            MoveFrom(aOther);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    R operator()(Args... aArgs) { return _ops->call(_storage, std::forward<Args>(aArgs)...); }

private:
    struct Ops {
        R (*call)(void*, Args...);
        void (*move)(void* aTo, void* aFrom) noexcept;
        void (*destroy)(void*) noexcept;
    };
    template <class F>
    static constexpr Ops OpsFor{
        [](void* aSelf, Args... aArgs) -> R { return (*static_cast<F*>(aSelf))(std::forward<Args>(aArgs)...); },
        [](void* aTo, void* aFrom) noexcept { ::new (aTo) F(std::move(*static_cast<F*>(aFrom))); },
        [](void* aSelf) noexcept { static_cast<F*>(aSelf)->~F(); },
    };

    void Reset()
    {
        if (_ops) _ops->destroy(_storage);
        _ops = nullptr;
    }
    void MoveFrom(InplaceFunction& aOther)
    {
        if (!aOther._ops) return;
        aOther._ops->move(_storage, aOther._storage);
        _ops = aOther._ops;
        aOther.Reset();
    }

    alignas(std::max_align_t) unsigned char _storage[CAPACITY];
    const Ops* _ops = nullptr;
};
