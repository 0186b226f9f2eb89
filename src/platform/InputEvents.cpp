/*
 * Buffers input events in one list obtained through Context, from Push until Drain hands them over
 * in arrival order.
 */
#include "platform/InputEvents.h"

#include "platform/Context.h"

namespace {
struct InputQueueState {
    std::vector<InputEvent> events;
};
InputQueueState& GetInputQueueState() { return Context::Get<InputQueueState>(); }
} // namespace

void InputQueue::Push(const InputEvent& aEvent) { GetInputQueueState().events.push_back(aEvent); }

void InputQueue::Drain(std::vector<InputEvent>& aOut)
{
    auto& events = GetInputQueueState().events;
    // Appends, so events already in aOut stay ahead of these; the clear below keeps the capacity
    // for later pushes.
    aOut.insert(aOut.end(), events.begin(), events.end());
    events.clear();
}

bool InputQueue::Empty() { return GetInputQueueState().events.empty(); }
std::size_t InputQueue::Size() { return GetInputQueueState().events.size(); }
void InputQueue::Clear() { GetInputQueueState().events.clear(); }
