#include "platform/InputEvents.h"

#include "platform/Context.h"

namespace {
struct InputQueueState {
    std::vector<InputEvent> events;
};
InputQueueState& State() { return Context::Get<InputQueueState>(); }
} // namespace

void InputQueue::Push(const InputEvent& aEvent) { State().events.push_back(aEvent); }

void InputQueue::Drain(std::vector<InputEvent>& aOut)
{
    auto& events = State().events;
    aOut.insert(aOut.end(), events.begin(), events.end());
    events.clear();
}

bool InputQueue::Empty() { return State().events.empty(); }
std::size_t InputQueue::Size() { return State().events.size(); }
void InputQueue::Clear() { State().events.clear(); }
