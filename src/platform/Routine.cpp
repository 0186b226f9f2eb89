/*
 * Drives coroutines as stacks of frames, with the innermost nested routine on top. Start takes
 * over the frame and runs it to its first wait; RunFrameWaits and RunEndOfFrame later resume
 * whichever routines are due. Ending a routine only marks it dead, and Sweep destroys the frames
 * once _depth shows that no step is in progress. Records are recycled through _spare, and
 * _listedPerHost must match the entries in _running, dead ones included.
 */
#include "platform/Routine.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Text.h"

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

// Returns 0 when the routine is empty or the host's object is inactive or destroyed. Release gives
// up the Routine's ownership, so from there the handle must be destroyed here or put on a stack.
std::uint64_t RoutineScheduler::Start(Component& aHost, Routine aRoutine)
{
    Handle h = aRoutine.Release();
    if (!h) return 0;
    if (!aHost.gameObject().activeInHierarchy() || aHost.IsDestroyed()) {
        Log::Error(Format("Routine couldn't be started because the game object '{0}' is inactive!",
                          aHost.gameObject().GetName()),
                   &aHost);
        h.destroy();
        return 0;
    }
    std::unique_ptr<Running> r;
    if (!_spare.empty()) {
        r = std::move(_spare.back());
        _spare.pop_back();
    } else {
        r = std::make_unique<Running>();
    }
    r->id = _nextId++;
    r->host = Ref<Component>(&aHost);
    r->stack.clear();
    r->stack.push_back(h);
    r->dead = false;
    r->inEndOfFramePass = false;
    // The first step may start further routines and make _running reallocate. The record itself
    // stays where it is on the heap, so this pointer remains valid.
    Running* raw = r.get();
    const std::uint32_t hostIndex = raw->host.Index();
    if (hostIndex >= _listedPerHost.size()) _listedPerHost.resize(hostIndex + 1, 0);
    ++_listedPerHost[hostIndex];
    _running.push_back(std::move(r));
    const std::uint64_t id = raw->id;
    // The first step runs now, inside the start call.
    ++_depth;
    // A routine that ends in its first step stays listed as dead until a later Sweep, as nothing
    // is swept here.
    if (!Step(*raw)) Kill(*raw);
    --_depth;
    return raw->dead ? id : id;
}

void RoutineScheduler::Stop(std::uint64_t aId)
{
    if (aId == 0) return;
    for (auto& r : _running)
        if (r->id == aId && !r->dead) {
            Kill(*r);
            return;
        }
}

void RoutineScheduler::StopAll(const Component& aHost)
{
    // By handle, without resolving each routine's host: every component that goes is asked about.
    const std::uint32_t index = aHost.HandleIndex();
    const std::uint32_t generation = aHost.HandleGeneration();
    // The count lets a host without routines return before the list is scanned.
    if (index == 0 || index >= _listedPerHost.size() || _listedPerHost[index] == 0) return;
    for (auto& r : _running)
        if (!r->dead && r->host.Index() == index && r->host.Generation() == generation) Kill(*r);
}

bool RoutineScheduler::IsRunning(std::uint64_t aId) const
{
    for (const auto& r : _running)
        if (r->id == aId) return !r->dead;
    return false;
}

std::size_t RoutineScheduler::RunningCount() const
{
    std::size_t n = 0;
    for (const auto& r : _running)
        if (!r->dead) ++n;
    return n;
}

void RoutineScheduler::Kill(Running& aRoutine)
{
    // Frames are destroyed in Sweep, never while one of them may be executing.
    aRoutine.dead = true;
}

// Resumes the top frame over and over until one yields a real wait. Nested routines are pushed and
// finished ones popped inside the loop, so entering or leaving a nested routine costs no frame of
// delay.
bool RoutineScheduler::Step(Running& aRoutine)
{
    for (;;) {
        if (aRoutine.stack.empty()) return false;
        Handle top = aRoutine.stack.back();
        top.resume();
        if (aRoutine.dead) return false;  // stopped itself (or its host went away) during the step
        auto& p = top.promise();
        // An error in a nested routine ends the whole stack: it is logged here and not passed on
        // to the parent. The frames stay on the stack for Sweep to destroy.
        if (p.error) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            p.error = nullptr;
            // The host may already be marked destroyed, yet it can still be named in the log until
            // it is freed.
            Component* host = aRoutine.host.GetEvenIfDestroyed();
            Log::Error(Format("Exception in a routine of {0} on '{1}': {2}",
                              host && host->componentType() ? host->componentType()->name : std::string("?"),
                              host ? host->gameObject().GetName() : std::string("?"), what),
                       host);
            return false;
        }
        if (top.done()) {
            aRoutine.stack.pop_back();
            top.destroy();
            if (aRoutine.stack.empty()) return false;
            continue;  // the parent goes on at once
        }
        if (p.kind == Routine::WaitKind::Nested) {
            // Moves ownership of the nested frame from the promise to the stack. If an empty
            // Routine was yielded, nothing is pushed and the parent simply resumes.
            Handle nested = std::exchange(p.nested, {});
            p.kind = Routine::WaitKind::None;
            if (nested) aRoutine.stack.push_back(nested);
            continue;  // the nested routine's first step runs now
        }
        aRoutine.yieldFrame = Time::frameCount();
        // With 2.5 seconds yielded at time 10, the routine is due from 12.5 on. Scaled and
        // unscaled waits share resumeAt, so Ready must compare it with the same clock.
        if (p.kind == Routine::WaitKind::Seconds) aRoutine.resumeAt = Time::time() + p.seconds;
        if (p.kind == Routine::WaitKind::RealSeconds) aRoutine.resumeAt = Time::unscaledTime() + p.seconds;
        return true;
    }
}

bool RoutineScheduler::Ready(const Running& aRoutine) const
{
    const auto& p = aRoutine.stack.back().promise();
    // Timed waits need a later frame even when the delay is 0. Until and While skip this test and
    // can resume in the same frame they yielded.
    const bool laterFrame = Time::frameCount() > aRoutine.yieldFrame;
    switch (p.kind) {
    case Routine::WaitKind::NextFrame: return laterFrame;
    case Routine::WaitKind::Seconds: return laterFrame && Time::time() >= aRoutine.resumeAt;
    case Routine::WaitKind::RealSeconds: return laterFrame && Time::unscaledTime() >= aRoutine.resumeAt;
    // A missing condition counts as false, so Until keeps waiting and While goes on at once.
    case Routine::WaitKind::Until: return p.condition && p.condition();
    case Routine::WaitKind::While: return !p.condition || !p.condition();
    default: return false;
    }
}

void RoutineScheduler::RunFrameWaits()
{
    ++_depth;
    // Routines started during this pass land beyond end and are left for the next one; their first
    // step has already run.
    const std::size_t end = _running.size();
    for (std::size_t i = 0; i < end && i < _running.size(); ++i) {
        Running& r = *_running[i];
        if (r.dead || r.stack.empty()) continue;
        Component* host = r.host.Get();
        // Only the object's active state and the host's existence matter here, so a disabled
        // component keeps its routines.
        if (!host || !host->gameObject().activeInHierarchy()) {
            Kill(r);
            continue;
        }
        if (r.stack.back().promise().kind == Routine::WaitKind::EndOfFrame) continue;
        // Stays false unless the call gets as far as setting it, which leaves the routine waiting.
        bool ready = false;
        CallGameCode("routine wait condition", host, [&] { ready = Ready(r); });
        if (!ready) continue;
        if (!Step(r)) Kill(r);
    }
    --_depth;
    Sweep();
}

void RoutineScheduler::RunEndOfFrame()
{
    ++_depth;
    // Routines that yield end-of-frame during this pass wait for the next frame's end.
    for (auto& r : _running)
        r->inEndOfFramePass = !r->dead && !r->stack.empty() &&
                              r->stack.back().promise().kind == Routine::WaitKind::EndOfFrame;
    const std::size_t end = _running.size();
    for (std::size_t i = 0; i < end && i < _running.size(); ++i) {
        Running& r = *_running[i];
        if (!r.inEndOfFramePass || r.dead) continue;
        // Cleared before the step, so the routine is resumed once per pass even if it yields
        // end-of-frame again.
        r.inEndOfFramePass = false;
        Component* host = r.host.Get();
        if (!host || !host->gameObject().activeInHierarchy()) {
            Kill(r);
            continue;
        }
        if (!Step(r)) Kill(r);
    }
    --_depth;
    Sweep();
}

// Destroys dead routines and closes the gaps in order: for [A, dead B, C], C moves to slot 1 and
// the list shrinks to 2. It does nothing while _depth is above 0, because a frame further up the
// call stack may be executing.
void RoutineScheduler::Sweep()
{
    if (_depth > 0) return;
    std::size_t w = 0;
    for (std::size_t i = 0; i < _running.size(); ++i) {
        if (_running[i]->dead) {
            auto& r = *_running[i];
            // Innermost first: a parent frame never outlives the nested frame it waits on.
            while (!r.stack.empty()) {
                r.stack.back().destroy();
                r.stack.pop_back();
            }
            // The count has to drop before the host is cleared, since the index comes from that
            // handle.
            --_listedPerHost[r.host.Index()];
            r.host = nullptr;
            _spare.push_back(std::move(_running[i]));
            continue;
        }
        if (w != i) _running[w] = std::move(_running[i]);
        ++w;
    }
    _running.resize(w);
}

void RoutineScheduler::DestroyAll()
{
    for (auto& r : _running) r->dead = true;
    const int depth = _depth;
    // Sweep would return early at a non-zero depth, so it is zeroed for this call and then
    // restored for the callers that still have to decrement it.
    _depth = 0;
    Sweep();
    _depth = depth;
}
