#pragma once
// A callable passed down a call and used only during it: it refers to the caller's callable instead of
// copying it, so passing a lambda with captures costs no heap allocation (a std::function would make one
// once the captures pass its small buffer). Never keep one beyond the call that received it.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    FunctionRef() = default;
    FunctionRef(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
    FunctionRef(F&& aCallable)
        : _object(const_cast<void*>(static_cast<const void*>(std::addressof(aCallable)))),
          _call([](void* aObject, Args... aArgs) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(aObject))(std::forward<Args>(aArgs)...);
          })
    {
    }

    explicit operator bool() const { return _call != nullptr; }
    R operator()(Args... aArgs) const { return _call(_object, std::forward<Args>(aArgs)...); }

private:
    void* _object = nullptr;
    R (*_call)(void*, Args...) = nullptr;
};
