#include "platform/ActiveSceneEvents.h"

#include "platform/Context.h"

namespace {
struct SceneEventsState {
    Event<> activeSceneChanged;
};
} // namespace

Event<>& ActiveSceneEvents::EventActiveSceneChanged() { return Context::Get<SceneEventsState>().activeSceneChanged; }
