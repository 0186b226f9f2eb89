#pragma once
// Asynchronous tasks: C++20 coroutines that start at once, continue inline when what they await is already
// finished, and are otherwise resumed by the frame loop on the main thread. A task started by a member
// coroutine of a component belongs to that component: destroying it destroys the suspended task unresumed.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/FramePool.h"
#include "platform/Ref.h"

class Component;

// What awaiting a canceled delay or an abandoned task throws.
class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("A task was canceled.") {}
};

class CancellationToken {
public:
    struct State {
        bool canceled = false;
    };
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<State> aState) : _state(std::move(aState)) {}
    bool IsCancellationRequested() const { return _state && _state->canceled; }
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    void ThrowIfCancellationRequested() const
    {
        if (IsCancellationRequested()) throw TaskCanceledError();
    }
    static CancellationToken None() { return {}; }

private:
    std::shared_ptr<State> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<CancellationToken::State>()) {}
    void Cancel() { _state->canceled = true; }
    bool IsCancellationRequested() const { return _state->canceled; }
    CancellationToken Token() const { return CancellationToken(_state); }

private:
    std::shared_ptr<CancellationToken::State> _state;
};

struct TaskCoreBase {
    enum class Status { Running, Done, Faulted, Canceled };

    virtual ~TaskCoreBase();
    // Destroys the suspended frame without resuming it; whoever awaits it sees a cancellation.
    void Abandon();
    bool IsFinished() const { return status != Status::Running; }

    std::coroutine_handle<> frame;  // null once finished or abandoned
    Status status = Status::Running;
    std::exception_ptr error;
    std::shared_ptr<TaskCoreBase> continuation;  // the task awaiting this one
    bool observed = false;
    Ref<Component> owner;
};

template <class T>
struct TaskCore final : TaskCoreBase {
    std::optional<T> value;
};
template <>
struct TaskCore<void> final : TaskCoreBase {};

template <class T>
class Task;

namespace task_detail {
void Adopt(Component& aOwner, const std::shared_ptr<TaskCoreBase>& aCore);
void RecordFailure(TaskCoreBase& aCore, std::exception_ptr aError);

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> aHandle) noexcept
    {
        std::shared_ptr<TaskCoreBase> core = aHandle.promise().core;
        core->frame = nullptr;
        std::shared_ptr<TaskCoreBase> next = std::move(core->continuation);
        aHandle.destroy();
        if (next && next->frame) return next->frame;
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

// Task cores and coroutine frames come from the frame pool: a task that starts and ends every frame (a shot,
// a pooled spawn) costs no heap allocation once the pool is warm.
template <class T>
using PoolAllocator = FramePoolAllocator<T>;

// Closures are incomplete inside their own body, so completeness is checked first.
template <class C>
concept OwningComponent = requires { sizeof(C); } && std::is_base_of_v<Component, C>;

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskCore<T>> core = std::allocate_shared<TaskCore<T>>(PoolAllocator<TaskCore<T>>());

    static void* operator new(std::size_t aSize) { return FramePool::Allocate(aSize); }
    static void operator delete(void* aFrame, std::size_t aSize) noexcept { FramePool::Free(aFrame, aSize); }

    PromiseBase() = default;
    // Member coroutines of components (and functions taking a component first) belong to it.
    template <class C, class... A>
        requires OwningComponent<std::remove_cvref_t<C>>
    explicit PromiseBase(C& aSelf, A&&...)
    {
        Adopt(aSelf, core);
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { RecordFailure(*core, std::current_exception()); }
};
} // namespace task_detail

template <class T>
struct TaskPromise : task_detail::PromiseBase<T> {
    using task_detail::PromiseBase<T>::PromiseBase;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& aValue)
    {
        this->core->value.emplace(std::forward<U>(aValue));
        this->core->status = TaskCoreBase::Status::Done;
    }
};

template <>
struct TaskPromise<void> : task_detail::PromiseBase<void> {
    using task_detail::PromiseBase<void>::PromiseBase;
    Task<void> get_return_object();
    void return_void() { core->status = TaskCoreBase::Status::Done; }
};

template <class T = void>
class Task {
public:
    using promise_type = TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<TaskCore<T>> aCore) : _core(std::move(aCore)) {}

    // A task finished already: what a fast path hands back instead of starting a coroutine.
    template <class U>
        requires(!std::is_void_v<T>)
    static Task FromResult(U&& aValue)
    {
        auto core = std::allocate_shared<TaskCore<T>>(task_detail::PoolAllocator<TaskCore<T>>());
        core->value.emplace(std::forward<U>(aValue));
        core->status = TaskCoreBase::Status::Done;
        return Task(std::move(core));
    }

    bool IsValid() const { return static_cast<bool>(_core); }
    bool IsCompleted() const { return _core && _core->IsFinished(); }
    bool IsCompletedSuccessfully() const { return _core && _core->status == TaskCoreBase::Status::Done; }
    bool IsFaulted() const { return _core && _core->status == TaskCoreBase::Status::Faulted; }
    bool IsCanceled() const { return _core && _core->status == TaskCoreBase::Status::Canceled; }

    // The result of a finished task; rethrows its error.
    decltype(auto) Result() const
    {
        _core->observed = true;
        if (_core->error) std::rethrow_exception(_core->error);
        if (_core->status == TaskCoreBase::Status::Canceled) throw TaskCanceledError();
        if constexpr (!std::is_void_v<T>) return (*_core->value);
    }

    // Nobody will await it: its error, if any, is logged.
    void Forget() { _core.reset(); }

    struct Awaiter {
        std::shared_ptr<TaskCore<T>> core;
        bool await_ready() const { return !core || core->IsFinished(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> aAwaiting)
        {
            core->continuation = aAwaiting.promise().core;
        }
        T await_resume()
        {
            if (!core) throw TaskCanceledError();
            core->observed = true;
            if (core->error) std::rethrow_exception(core->error);
            if (core->status == TaskCoreBase::Status::Canceled) throw TaskCanceledError();
            if constexpr (!std::is_void_v<T>) return std::move(*core->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{_core}; }

private:
    std::shared_ptr<TaskCore<T>> _core;
};

template <class T>
Task<T> TaskPromise<T>::get_return_object()
{
    this->core->frame = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    return Task<T>(this->core);
}
inline Task<void> TaskPromise<void>::get_return_object()
{
    core->frame = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    return Task<void>(core);
}

// The frame loop's side of tasks, and the waits tasks can await.
class Tasks {
public:
    struct DelayAwaiter {
        double seconds;
        bool realTime;
        CancellationToken token;
        bool await_ready() const { return token.IsCancellationRequested() || seconds <= 0; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> aAwaiting)
        {
            Schedule(seconds, realTime, aAwaiting.promise().core, token);
        }
        void await_resume() const { token.ThrowIfCancellationRequested(); }
    };
    struct FrameAwaiter {
        bool endOfFrame;
        bool await_ready() const { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> aAwaiting)
        {
            ScheduleFrame(endOfFrame, aAwaiting.promise().core);
        }
        void await_resume() const {}
    };

    // Game seconds (scaled; stops at time scale 0).
    static DelayAwaiter Delay(float aSeconds, CancellationToken aToken = {}) { return {aSeconds, false, std::move(aToken)}; }
    static DelayAwaiter DelayRealTime(float aSeconds, CancellationToken aToken = {})
    {
        return {aSeconds, true, std::move(aToken)};
    }
    static FrameAwaiter NextFrame() { return {false}; }
    static FrameAwaiter EndOfFrame() { return {true}; }

    template <class T>
    static Task<std::vector<T>> WhenAll(std::vector<Task<T>> aTasks)
    {
        std::vector<T> results;
        results.reserve(aTasks.size());
        for (auto& t : aTasks) results.push_back(co_await t);
        co_return results;
    }
    static Task<void> WhenAll(std::vector<Task<void>> aTasks);

    // Frame loop.
    static void RunFrame();
    static void RunEndOfFrame();
    static std::size_t PendingCount();

private:
    static void Schedule(double aSeconds, bool aRealTime, std::shared_ptr<TaskCoreBase> aCore, CancellationToken aToken);
    static void ScheduleFrame(bool aEndOfFrame, std::shared_ptr<TaskCoreBase> aCore);
    friend struct TaskCoreBase;
    static void Post(std::shared_ptr<TaskCoreBase> aCore);
};
