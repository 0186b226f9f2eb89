#pragma once
// The pointer system: once a frame (after updates) it drains InputQueue and turns pointer events into calls
// on the objects under the pointer: press, release, click, enter and exit, and begin-drag, drag, end-drag and
// drop once the pointer has moved 10 reference units from the press. The pointer behaves like a finger: it
// enters what it presses and leaves everything on release. Hits come from the frame's draw list, topmost
// first, skipping graphics that are not raycast targets, canvas groups that do not block raycasts and canvases
// whose raycaster is off. The app's own events pause, resume and quit the scene; keys are passed on.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/Event.h"
#include "platform/InputEvents.h"
#include "platform/ui/PointerEvents.h"

class Scene;
class SceneObject;

class PointerInput {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;  // reference units

    // Adds the frame hook to the scene once (canvases do this when enabled).
    static void EnsureInstalled(Scene& aScene);
    // Drains the queue and dispatches everything in it now.
    static void Process(Scene& aScene);
    static void Dispatch(Scene& aScene, const InputEvent& aEvent);

    // The topmost object under a point in reference units that the pointer can hit (null: none).
    static SceneObject* Raycast(const Scene& aScene, Vector2 aReferencePoint);
    // Where a UI object's centre is on the screen, in the reference units input arrives in (origin bottom
    // left): what a finger would touch to reach it. The origin when it is under no canvas.
    static Vector2 ReferencePointOf(const SceneObject& aObject);
    static void RaycastAll(const Scene& aScene, Vector2 aReferencePoint, std::vector<SceneObject*>& aOut);

    static bool IsPointerDown(int aPointerId = 0);
    static Vector2 PointerPosition(int aPointerId = 0);

    // Keys and app events as they are dispatched, after the scene has been told.
    static Event<const InputEvent&>& EventAppInput();
    // Every press, move and release as it arrives, before it reaches any object (gesture readers).
    static Event<const InputEvent&>& EventPointerInput();
    // Sees each frame's drained events, and may change them, before any is dispatched: whoever queued them
    // (a window, a script, a bot), a session record holds exactly what the game received. Empty: none.
    using DrainTap = std::function<void(std::vector<InputEvent>&)>;
    static void SetDrainTap(DrainTap aTap);
};
