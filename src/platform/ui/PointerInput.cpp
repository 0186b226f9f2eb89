/*
 * Turns queued input into pointer callbacks on scene objects. A frame hook drains the queue after
 * each update and dispatches the events in order; every pointer id has its own record, which a
 * press resets, moves update and a release clears. Targets come from a raycast over the same kind
 * of render list that drawing uses, and a callback goes to the nearest object up the hierarchy
 * with a live handler. Focus, minimise and quit events go to the scene instead. All state sits in
 * one context object shared by these functions.
 */
#include "platform/ui/PointerInput.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/ScratchBuffer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {
struct Pointer {
    PointerEventData data;
    bool down = false;
};

// The pointer records, listeners and scratch pools behind all functions here, fetched through the
// context on each use.
struct PointerState {
    // Scene ids that already have the frame hook, so EnsureInstalled adds it once per scene.
    std::vector<std::uint64_t> installedScenes;
    std::map<int, Pointer> pointers;
    OwnedEvent<PointerInput, const InputEvent&> appInput;
    OwnedEvent<PointerInput, const InputEvent&> pointerInput;
    bool paused = false;
    PointerInput::DrainTap drainTap;
    std::vector<InputEvent> buffer;
    // Kept between frames so pointer work allocates nothing once warm.
    ScratchPool<InputEvent> eventPool;
    // Several buffers can be out of this pool at once: ExitAndEnter holds two together.
    ScratchPool<SceneObject*> objectPool;
    ScratchPool<Ref<SceneObject>> refPool;
    ScratchPool<DrawItem> drawPool;
};
PointerState& GetPointerState() { return Context::Get<PointerState>(); }

bool Usable(const Component* aComponent) { return aComponent && !aComponent->IsDestroyed() && aComponent->isActiveAndEnabled(); }

// Calls every live handler of type I on the object itself.
template <class I, class F>
bool Execute(SceneObject* aObject, F&& aCall)
{
    if (!aObject || aObject->IsDestroyed()) return false;
    bool any = false;
    // The count is read again on every turn, since a handler may add or remove components.
    for (int i = 0; i < aObject->ComponentCount(); ++i) {
        Component* c = aObject->ComponentAt(i);
        if (!Usable(c)) continue;
        if (auto* h = dynamic_cast<I*>(c)) {
            any = true;
            CallGameCode("pointer event", c, [&] { aCall(*h); });
            // A handler may destroy its own object; the components after it must then not be
            // called.
            if (aObject->IsDestroyed()) break;
        }
    }
    return any;
}

// The object, or the nearest one above it, that has a live handler of type I.
template <class I>
SceneObject* HandlerFor(SceneObject* aObject)
{
    for (SceneObject* o = aObject; o; o = o->parent()) {
        // A destroyed object ends the search: its parents are not tried.
        if (o->IsDestroyed()) return nullptr;
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (Usable(c) && dynamic_cast<I*>(c)) return o;
        }
    }
    return nullptr;
}

// Only the nearest object with a handler is called, not those above it. It is returned so that
// Press can remember who took the press.
template <class I, class F>
SceneObject* ExecuteHierarchy(SceneObject* aObject, F&& aCall)
{
    SceneObject* h = HandlerFor<I>(aObject);
    if (h) Execute<I>(h, aCall);
    return h;
}

// Tells whether a drawn item is hit at a pixel: first the switches that rule it out, then its
// clip, then its own rectangle, and last the graphic's own test.
bool Hits(const DrawItem& aItem, Vector2 aPixel)
{
    Graphic* g = aItem.graphic;
    if (!g || !g->raycastTarget || !Usable(g) || !aItem.group.blocksRaycasts) return false;
    if (aItem.canvas && !GraphicRaycaster::CanvasAcceptsHits(*aItem.canvas)) return false;
    // The far edges of the clip are excluded, so two clips side by side never both claim a pixel.
    if (aItem.clipped && !(aPixel.x >= static_cast<float>(aItem.clip.x) &&
                           aPixel.x < static_cast<float>(aItem.clip.x + aItem.clip.width) &&
                           aPixel.y >= static_cast<float>(aItem.clip.y) &&
                           aPixel.y < static_cast<float>(aItem.clip.y + aItem.clip.height)))
        return false;
    const RectTransform* rt = g->rectTransform();
    if (!rt) return false;
    const Affine2& m = aItem.toPixel;
    const float det = m.a * m.d - m.b * m.c;
    // An item scaled to nothing cannot be inverted and cannot be hit.
    if (det == 0.0f) return false;
    const float x = aPixel.x - m.tx, y = aPixel.y - m.ty;
    // Undoes the item's transform to bring the pixel into local units, so rotated and scaled items
    // are tested exactly. With scale 2 and offset (100, 50), pixel (120, 90) becomes (10, 20).
    const Vector2 local{(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
    const Rect r = rt->rect();
    const bool inside = local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
    return inside && g->IsRaycastLocationValid(local);
}

// Moves the hover from one object to another, telling only the objects whose state changes. Going
// from C in B in A to D in A, C and B hear an exit, D hears an enter and A hears nothing. A null
// target leaves everything.
void ExitAndEnter(PointerEventData& aData, SceneObject* aNewEnter)
{
    SceneObject* old = aData.pointerEnter.Get();
    if (old == aNewEnter) return;
    ScratchBuffer<SceneObject*> oldChain(GetPointerState().objectPool), newChain(GetPointerState().objectPool);
    for (SceneObject* o = old; o; o = o->parent()) oldChain->push_back(o);
    for (SceneObject* o = aNewEnter; o; o = o->parent()) newChain->push_back(o);
    SceneObject* common = nullptr;
    // The new chain runs from the object upwards, so the first match is the closest shared
    // ancestor.
    for (SceneObject* o : *newChain)
        if (std::find(oldChain->begin(), oldChain->end(), o) != oldChain->end()) {
            common = o;
            break;
        }
    // Both lists are complete before the first callback and hold references, because a handler may
    // destroy objects or change their parents.
    ScratchBuffer<Ref<SceneObject>> exits(GetPointerState().refPool), enters(GetPointerState().refPool);
    for (SceneObject* o : *oldChain) {
        if (o == common) break;
        exits->emplace_back(o);
    }
    for (SceneObject* o : *newChain) {
        if (o == common) break;
        enters->emplace_back(o);
    }
    // Set before the callbacks, so handlers already see the new object in the event data.
    aData.pointerEnter = aNewEnter;
    for (auto& r : *exits) Execute<IPointerExitHandler>(r.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(aData); });
    for (auto& r : *enters) Execute<IPointerEnterHandler>(r.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(aData); });
}

void MovePointer(Scene& aScene, Pointer& aPointer, Vector2 aPosition)
{
    PointerEventData& d = aPointer.data;
    d.delta = aPosition - d.position;
    d.position = aPosition;
    // Without a press only the position and delta are kept: moving alone raises no enter, exit or
    // drag.
    if (!aPointer.down) return;
    SceneObject* hit = PointerInput::Raycast(aScene, aPosition);
    d.pointerCurrentRaycast = hit;
    ExitAndEnter(d, hit);
    SceneObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // The distance is taken from where the press began, not from the last event, so a slow drag of
    // many small steps still starts.
    if (!d.dragging && (!d.useDragThreshold || (d.position - d.pressPosition).magnitude() >= PointerInput::DRAG_THRESHOLD)) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the callback, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
    }
    if (!d.dragging) return;
    // Dragging cancels the press on anything else.
    if (SceneObject* press = d.pointerPress.Get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
    }
    // Read again because the callbacks above may have destroyed the dragged object. It keeps
    // receiving the drag wherever the pointer goes.
    Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void Press(Scene& aScene, Pointer& aPointer, const InputEvent& aEvent)
{
    PointerEventData& d = aPointer.data;
    // Starts from fresh data, so a threshold switched off or a click count from the last press
    // does not carry over.
    d = PointerEventData{};
    d.pointerId = aEvent.pointerId;
    d.position = aEvent.position;
    d.pressPosition = aEvent.position;
    d.pressTime = aEvent.time;
    d.eligibleForClick = true;
    aPointer.down = true;
    SceneObject* hit = PointerInput::Raycast(aScene, aEvent.position);
    d.pointerCurrentRaycast = hit;
    ExitAndEnter(d, hit);
    SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a down handler the click handler counts as pressed. If a child takes the press and
    // only its parent handles clicks, the two differ in Release and no click follows.
    if (!pressed) pressed = HandlerFor<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    // Found separately from the pressed object, so a list can be dragged by a button lying on it.
    d.pointerDrag = HandlerFor<IDragHandler>(hit);
    // Comes before any movement is handled, which gives the drag handler its chance to switch off
    // the threshold.
    if (SceneObject* drag = d.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void Release(Scene& aScene, Pointer& aPointer, const InputEvent& aEvent)
{
    if (!aPointer.down) return;
    PointerEventData& d = aPointer.data;
    // A release away from the last position counts as a move first, so it can still start a drag
    // and cancel the press.
    if (aEvent.position != d.position) MovePointer(aScene, aPointer, aEvent.position);
    SceneObject* hit = PointerInput::Raycast(aScene, aEvent.position);
    d.pointerCurrentRaycast = hit;
    SceneObject* press = d.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* clickHandler = HandlerFor<IPointerClickHandler>(hit);
    // A click needs the release to land on the same handler as the press. Sliding off a button and
    // letting go gives it only the pointer up.
    if (press && press == clickHandler && d.eligibleForClick) {
        d.clickCount = 1;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.dragging) {
        // The drop goes to whatever lies under the pointer, and before OnEndDrag reaches the
        // dragged object.
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    if (d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared only after the callbacks, which still read the press and drag objects from the data.
    aPointer.down = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    // A lifted pointer hovers over nothing, so the whole chain under it hears an exit.
    ExitAndEnter(d, nullptr);
}

void AppEvent(Scene& aScene, const InputEvent& aEvent)
{
    PointerState& s = GetPointerState();
    switch (aEvent.type) {
    case InputEventType::FocusLost:
    case InputEventType::Minimized:
        // Losing focus and being minimised can both arrive; the flag makes the pair pause the
        // scene once, and the first event back resumes it.
        if (!s.paused) {
            s.paused = true;
            aScene.SetPaused(true);
        }
        break;
    case InputEventType::FocusGained:
    case InputEventType::Restored:
        if (s.paused) {
            s.paused = false;
            aScene.SetPaused(false);
        }
        break;
    case InputEventType::QuitRequested: aScene.Quit(); break;
    default: break;
    }
}
} // namespace

void PointerInput::EnsureInstalled(Scene& aScene)
{
    auto& installed = GetPointerState().installedScenes;
    if (std::find(installed.begin(), installed.end(), aScene.id()) != installed.end()) return;
    installed.push_back(aScene.id());
    Scene* scene = &aScene;
    // The hook keeps a plain pointer to the scene, so it must not run after that scene is gone.
    aScene.AddFrameHook(FramePhase::AfterUpdate, [scene] { Process(*scene); });
}

void PointerInput::Process(Scene& aScene)
{
    ScratchBuffer<InputEvent> events(GetPointerState().eventPool);
    InputQueue::Drain(*events);
    // The tap gets the frame's events before any of them is dispatched, and is not called on a
    // frame without input.
    if (GetPointerState().drainTap && !events->empty()) GetPointerState().drainTap(*events);
    for (const InputEvent& e : *events) Dispatch(aScene, e);
}

void PointerInput::Dispatch(Scene& aScene, const InputEvent& aEvent)
{
    // Listeners hear of a pointer event before any object does. Scroll events reach neither of the
    // two listener events.
    if (aEvent.type == InputEventType::PointerDown || aEvent.type == InputEventType::PointerMove ||
        aEvent.type == InputEventType::PointerUp)
        GetPointerState().pointerInput.Invoke(aEvent);
    // Creates the record on first use. Entries of a map stay in place when others are added, so
    // the reference holds through the callbacks.
    Pointer& p = GetPointerState().pointers[aEvent.pointerId];
    switch (aEvent.type) {
    case InputEventType::PointerDown:
        if (p.down) Release(aScene, p, aEvent);  // a lost release: finish the old press first
        Press(aScene, p, aEvent);
        break;
    case InputEventType::PointerMove: MovePointer(aScene, p, aEvent.position); break;
    case InputEventType::PointerUp: Release(aScene, p, aEvent); break;
    case InputEventType::Scroll: {
        // Works on a copy, so scrolling does not move the pointer's stored position and the next
        // move still gets the right delta.
        PointerEventData d = p.data;
        d.position = aEvent.position;
        ExecuteHierarchy<IScrollHandler>(Raycast(aScene, aEvent.position),
                                         [&](IScrollHandler& h) { h.OnScroll(d, aEvent.delta); });
        break;
    }
    default:
        AppEvent(aScene, aEvent);
        GetPointerState().appInput.Invoke(aEvent);
        break;
    }
}

// Appends the hit objects, topmost first, without clearing what the list already holds.
void PointerInput::RaycastAll(const Scene& aScene, Vector2 aReferencePoint, std::vector<SceneObject*>& aOut)
{
    const int w = Screen::width(), h = Screen::height();
    ScratchBuffer<DrawItem> buffer(GetPointerState().drawPool);
    std::vector<DrawItem>& items = *buffer;
    RenderList::Build(aScene, Camera::MainView(), w, h, items);
    const Vector2 screen = Screen::ReferenceToScreenPoint(aReferencePoint);
    // Screen points count up from the bottom and pixels down from the top: with a height of 1000,
    // y 200 becomes 800.
    const Vector2 pixel{screen.x, static_cast<float>(h) - screen.y};
    // Later items are drawn over earlier ones, so walking backwards meets the topmost first.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (Hits(*it, pixel)) aOut.push_back(&it->graphic->gameObject());
}

// Gives the object's place in the units used by pointer positions, so the two can be compared.
Vector2 PointerInput::ReferencePointOf(const SceneObject& aObject)
{
    // A root canvas covers the reference screen, so its local units are reference units around its centre.
    const Canvas* canvas = aObject.GetComponentInParent<Canvas>(true);
    while (canvas && !canvas->isRootCanvas()) canvas = canvas->parentCanvas();
    if (!canvas) return {};
    if (canvas->renderMode == CanvasRenderMode::WorldSpace) {
        // A canvas in the world (a character's own) is seen through the main camera like any sprite.
        const CameraView view = Camera::MainView();
        // The orthographic size is half the view's height in world units. With size 5 and a
        // reference height of 1920, one world unit is 960 / 5 = 192 reference units.
        const float unitsPerWorld = view.orthographicSize > 0 ? Screen::REFERENCE_HEIGHT * 0.5f / view.orthographicSize : 1.0f;
        const Vector3 world = aObject.transform().position();
        return Vector2((world.x - view.position.x) * unitsPerWorld + Screen::REFERENCE_WIDTH * 0.5f,
                       (world.y - view.position.y) * unitsPerWorld + Screen::REFERENCE_HEIGHT * 0.5f);
    }
    const Vector3 local = canvas->transform().InverseTransformPoint(aObject.transform().position());
    return Vector2(local.x + Screen::REFERENCE_WIDTH * 0.5f, local.y + Screen::REFERENCE_HEIGHT * 0.5f);
}

// Only the topmost hit counts: a raycast target without any handler still blocks what lies behind
// it, since the search for handlers goes up to parents, not down to lower items.
SceneObject* PointerInput::Raycast(const Scene& aScene, Vector2 aReferencePoint)
{
    ScratchBuffer<SceneObject*> hits(GetPointerState().objectPool);
    RaycastAll(aScene, aReferencePoint, *hits);
    return hits->empty() ? nullptr : hits->front();
}

bool PointerInput::IsPointerDown(int aPointerId)
{
    auto& ps = GetPointerState().pointers;
    // Looks the id up without creating a record for a pointer never seen.
    auto it = ps.find(aPointerId);
    return it != ps.end() && it->second.down;
}

Vector2 PointerInput::PointerPosition(int aPointerId)
{
    auto& ps = GetPointerState().pointers;
    auto it = ps.find(aPointerId);
    // After a release this remains the last known position; an unknown pointer gives zero.
    return it == ps.end() ? Vector2::zero : it->second.data.position;
}

void PointerInput::SetDrainTap(DrainTap aTap) { GetPointerState().drainTap = std::move(aTap); }

Event<const InputEvent&>& PointerInput::EventAppInput() { return GetPointerState().appInput; }
Event<const InputEvent&>& PointerInput::EventPointerInput() { return GetPointerState().pointerInput; }
