/*
 * Drives a wrapped routine through a stack of coroutine frames while a wrapper routine runs on the
 * host component. The wrapper steps the top frame to its next wait, yields that same wait to the
 * engine, then looks at the state before it steps again. Pause, Resume and Stop just change this
 * state, so they take effect when the current wait is over.
 */
#include "pools/CoroutineController.h"

#include <string>
#include <utility>

const char* CoroutineStateName(CoroutineState aState)
{
    const int i = static_cast<int>(aState);
    return i >= 0 && i < EnumNames<CoroutineState>::count ? EnumNames<CoroutineState>::names[i] : "?";
}

namespace {
[[noreturn]] void FailInState(const char* aWhat, CoroutineState aState)
{
    throw InvalidOperationError(std::string(aWhat) + CoroutineStateName(aState));
}
} // namespace

CoroutineController::CoroutineController(Routine aRoutine)
{
    // The stack owns the frame from here on. An empty routine leaves the stack empty, so the first
    // step already reports the end.
    if (Handle h = aRoutine.Release()) _stack.push_back(h);
}

CoroutineController::~CoroutineController() { DestroyFrames(); }

void CoroutineController::DestroyFrames()
{
    // Innermost first: a parent frame never outlives the frame it waits on.
    while (!_stack.empty()) {
        _stack.back().destroy();
        _stack.pop_back();
    }
}

void CoroutineController::StartCoroutine(Component& aHost)
{
    // shared_from_this needs a controller that a shared_ptr already holds; otherwise it throws.
    _coroutine = aHost.StartRoutine(Wrapper(shared_from_this()));
}

void CoroutineController::Pause()
{
    if (_state != CoroutineState::Running) FailInState("Unable to pause coroutine in state: ", _state);
    // A wait in progress keeps counting: a 5-second wait paused at second 2 and resumed at second
    // 4 still ends at second 5.
    _state = CoroutineState::Paused;
}

void CoroutineController::Resume()
{
    if (_state != CoroutineState::Paused) FailInState("Unable to resume coroutine in state: ", _state);
    _state = CoroutineState::Running;
}

void CoroutineController::Stop()
{
    if (_state != CoroutineState::Running && _state != CoroutineState::Paused)
        FailInState("Unable to stop coroutine in state: ", _state);
    _state = CoroutineState::Finished;
}

bool CoroutineController::StepRoutine()
{
    while (!_stack.empty()) {
        Handle top = _stack.back();
        top.resume();
        auto& p = top.promise();
        if (p.error) {
            // Taken out first because the promise dies with its frame in DestroyFrames. The whole
            // stack goes, so an outer routine cannot catch the error of a nested one.
            std::exception_ptr error = std::exchange(p.error, nullptr);
            _state = CoroutineState::Finished;
            DestroyFrames();
            std::rethrow_exception(error);
        }
        if (top.done()) {
            top.destroy();
            _stack.pop_back();
            continue;  // the routine that waited on it goes on at once
        }
        if (p.kind == Routine::WaitKind::Nested) {
            // When A waits on B the stack becomes A, B and the loop resumes B at once; once B is
            // done it is popped and A goes on within the same step.
            Handle nested = std::exchange(p.nested, {});
            p.kind = Routine::WaitKind::None;
            if (nested) _stack.push_back(nested);
            continue;
        }
        return true;
    }
    return false;
}

Routine CoroutineController::Wrapper(std::shared_ptr<CoroutineController> aSelf)
{
    CoroutineController& self = *aSelf;
    if (self._state != CoroutineState::Ready) FailInState("Unable to start coroutine in state: ", self._state);
    self._state = CoroutineState::Running;
    for (;;) {
        if (!self.StepRoutine()) {
            self._state = CoroutineState::Finished;
            self.onFinish.Invoke(self);
            co_return;
        }
        auto& wait = self._stack.back().promise();
        switch (wait.kind) {
        case Routine::WaitKind::EndOfFrame: co_yield WaitEndOfFrame{}; break;
        case Routine::WaitKind::Seconds: co_yield WaitSeconds{wait.seconds}; break;
        case Routine::WaitKind::RealSeconds: co_yield WaitRealSeconds{wait.seconds}; break;
        case Routine::WaitKind::Until: co_yield WaitUntil{std::move(wait.condition)}; break;
        case Routine::WaitKind::While: co_yield WaitWhile{std::move(wait.condition)}; break;
        default: co_yield WaitNextFrame{}; break;
        }
        while (self._state == CoroutineState::Paused) co_yield WaitNextFrame{};
        // Stopped during the wait or the pause: leave without raising onFinish. Frames still on
        // the stack are freed with the controller.
        if (self._state == CoroutineState::Finished) co_return;
    }
}
