#pragma once
// A frame routine that can be paused, resumed and stopped from outside, and that says when it has run to its
// end. The wrapped routine's waits keep their meaning: the wrapper hands each of them on to the engine.
#include <coroutine>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

enum class CoroutineState { Ready = 0, Running = 1, Paused = 2, Finished = 3 };

template <>
struct EnumNames<CoroutineState> {
    static constexpr const char* items[] = {"Ready", "Running", "Paused", "Finished"};
    static constexpr const char* const* names = items;
    static constexpr int count = 4;
};

const char* CoroutineStateName(CoroutineState aState);

// An operation called in a state that does not allow it.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Held by shared pointer: the running wrapper keeps its controller alive.
class CoroutineController : public std::enable_shared_from_this<CoroutineController> {
public:
    explicit CoroutineController(Routine aRoutine);
    ~CoroutineController();
    CoroutineController(const CoroutineController&) = delete;
    CoroutineController& operator=(const CoroutineController&) = delete;

    // Raised once, when the wrapped routine runs to its end (not after Stop).
    OwnedEvent<CoroutineController, CoroutineController&> onFinish;

    CoroutineState state() const { return _state; }
    RoutineHandle coroutine() const { return _coroutine; }

    // Runs once: a second start fails (logged by the engine, as any routine's error).
    void StartCoroutine(Component& aHost);
    void Pause();
    void Resume();
    void Stop();

private:
    using Handle = std::coroutine_handle<Routine::promise_type>;

    static Routine Wrapper(std::shared_ptr<CoroutineController> aSelf);
    // Runs the wrapped routine to its next wait; false once it has ended. Nested routines run inside.
    bool StepRoutine();
    void DestroyFrames();

    std::vector<Handle> _stack;  // the wrapped routine, then the routines it waits on
    RoutineHandle _coroutine;
    CoroutineState _state = CoroutineState::Ready;
};
