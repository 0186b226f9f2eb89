#pragma once
// Frame routines: generator coroutines that co_yield wait instructions. Started on a host component; the
// first step runs inside the start call; they survive the host being disabled and end when its object is
// deactivated or the host destroyed.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/FramePool.h"
#include "platform/Ref.h"

class Component;

struct WaitNextFrame {};
struct WaitEndOfFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine {
public:
    enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While, Nested };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        float seconds = 0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> nested;
        std::exception_ptr error;

        static void* operator new(std::size_t aSize) { return FramePool::Allocate(aSize); }
        static void operator delete(void* aFrame, std::size_t aSize) noexcept { FramePool::Free(aFrame, aSize); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { kind = WaitKind::None; }
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) { return Set(WaitKind::NextFrame); }
        std::suspend_always yield_value(WaitNextFrame) { return Set(WaitKind::NextFrame); }
        std::suspend_always yield_value(WaitEndOfFrame) { return Set(WaitKind::EndOfFrame); }
        std::suspend_always yield_value(WaitSeconds aWait)
        {
            seconds = aWait.seconds;
            return Set(WaitKind::Seconds);
        }
        std::suspend_always yield_value(WaitRealSeconds aWait)
        {
            seconds = aWait.seconds;
            return Set(WaitKind::RealSeconds);
        }
        std::suspend_always yield_value(WaitUntil aWait)
        {
            condition = std::move(aWait.condition);
            return Set(WaitKind::Until);
        }
        std::suspend_always yield_value(WaitWhile aWait)
        {
            condition = std::move(aWait.condition);
            return Set(WaitKind::While);
        }
        // Runs another routine to its end before this one goes on.
        std::suspend_always yield_value(Routine aNested)
        {
            nested = std::exchange(aNested._handle, {});
            return Set(WaitKind::Nested);
        }

    private:
        std::suspend_always Set(WaitKind aKind)
        {
            kind = aKind;
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& aOther) noexcept : _handle(std::exchange(aOther._handle, {})) {}
    Routine& operator=(Routine&& aOther) noexcept
    {
        if (this != &aOther) {
            Reset();
            _handle = std::exchange(aOther._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> aHandle) : _handle(aHandle) {}
    void Reset()
    {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    std::coroutine_handle<promise_type> _handle;
};

// Runs the routines of one scene.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();

    std::uint64_t Start(Component& aHost, Routine aRoutine);
    void Stop(std::uint64_t aId);
    void StopAll(const Component& aHost);
    bool IsRunning(std::uint64_t aId) const;
    std::size_t RunningCount() const;

    // Frame phases.
    void RunFrameWaits();  // next frame, seconds, conditions
    void RunEndOfFrame();
    void DestroyAll();

private:
    using Handle = std::coroutine_handle<Routine::promise_type>;
    struct Running {
        std::uint64_t id = 0;
        Ref<Component> host;
        std::vector<Handle> stack;
        int yieldFrame = 0;
        double resumeAt = 0;
        bool dead = false;
        bool inEndOfFramePass = false;
    };

    // Steps until the next wait; false when the routine ended.
    bool Step(Running& aRoutine);
    bool Ready(const Running& aRoutine) const;
    void Kill(Running& aRoutine);
    void Sweep();

    std::vector<std::unique_ptr<Running>> _running;
    std::vector<std::unique_ptr<Running>> _spare;
    // How many of _running name each host (by handle index, dead ones until swept): an object switched off
    // asks about every component it has, and most host no routine.
    std::vector<std::uint32_t> _listedPerHost;
    std::uint64_t _nextId = 1;
    int _depth = 0;
};
