/*
 * Keeps the scene-change event in Context state, so subscribing through the accessor and raising
 * it both reach the same event.
 */
#include "platform/ActiveSceneEvents.h"

#include "platform/Context.h"

namespace {
struct SceneEventsState {
    OwnedEvent<ActiveSceneEvents> activeSceneChanged;
};
} // namespace

Event<>& ActiveSceneEvents::EventActiveSceneChanged() { return Context::Get<SceneEventsState>().activeSceneChanged; }

void ActiveSceneEvents::CallEventActiveSceneChanged() { Context::Get<SceneEventsState>().activeSceneChanged.Invoke(); }
