/*
 * Queued pointer samples become calls on scene objects' handlers. Submit fills a queue held in the
 * Context, and the current EventSystem drains it in Update, passing the samples to Process in
 * order. Process raycasts at the new position, stores the front hit in _data, then runs the hover,
 * press, move and release steps for that kind of sample. The steps share _data and _pressed: a
 * press picks the objects that get the later up, click and drag calls, and the release clears
 * them. Handlers receive _data itself, so the order in which its fields change is visible to them.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/input/BaseRaycaster.h"
#include "platform/input/ExecuteEvents.h"

namespace {
// Kept in the Context and not in the component, so samples can be queued before an EventSystem is
// awake.
struct EventSystemState {
    Ref<EventSystem> current;
    std::vector<PointerSample> pending;
};
EventSystemState& S() { return Context::Get<EventSystemState>(); }

// Front first: higher canvas order, then later drawn, then nearer.
bool InFront(const RaycastResult& a, const RaycastResult& b)
{
    // Each key counts only when the ones before it tie: a hit with order 1 and depth 0 beats one
    // with order 0 and depth 9.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}
} // namespace

void EventSystem::Awake()
{
    // The first to wake becomes current; a later one leaves it in place and its Update does
    // nothing.
    if (!S().current) S().current = Ref<EventSystem>(this);
}

void EventSystem::OnDestroy()
{
    // GetEvenIfDestroyed still matches when this object already counts as destroyed. An
    // EventSystem that isn't current must not clear the slot.
    if (S().current.GetEvenIfDestroyed() == this) S().current = nullptr;
}

EventSystem* EventSystem::current() { return S().current.Get(); }

void EventSystem::Submit(const PointerSample& aSample) { S().pending.push_back(aSample); }
std::size_t EventSystem::PendingCount() { return S().pending.size(); }

void EventSystem::Update()
{
    // Leaves the queue untouched unless this is the current one, so a sample is handled once.
    if (S().current.Get() != this) return;
    _batch.clear();
    // The swap empties the queue before any handler runs. A sample submitted by a handler waits
    // for the next Update and can't disturb the loop over _batch.
    std::swap(_batch, S().pending);
    for (const auto& s : _batch) Process(s);
    _batch.clear();
}

void EventSystem::RaycastAll(const PointerEventData& aData, std::vector<RaycastResult>& aResults)
{
    // Cleared before the scene check, so without a scene the caller gets an empty list and not
    // stale hits.
    aResults.clear();
    Scene* scene = gameObject().scene();
    if (!scene) return;
    std::vector<BaseRaycaster*> raycasters;
    scene->FindObjectsOfType<BaseRaycaster>(raycasters);
    for (BaseRaycaster* r : raycasters)
        if (r->isActiveAndEnabled()) r->Raycast(aData, aResults);
    // Raycasters append in turn, so the merged list needs sorting. The stable sort leaves full
    // ties in the order they were found.
    std::stable_sort(aResults.begin(), aResults.end(), InFront);
}

// Answers from the last processed sample; it doesn't raycast again.
bool EventSystem::IsPointerOverGameObject() const { return _data.pointerCurrentRaycast.IsValid(); }

void EventSystem::Process(const PointerSample& aSample)
{
    if (aSample.kind == PointerSample::Kind::Down && _pressed) {
        // A second down without an up (a lost release): finish the first press where it is.
        ProcessRelease(_data.pointerCurrentRaycast);
    }
    _data.delta = aSample.position - _data.position;
    _data.position = aSample.position;
    RaycastAll(_data, _hits);
    // With no hits this is an empty result whose object is null, which the steps below accept as
    // "nothing under the finger".
    const RaycastResult top = _hits.empty() ? RaycastResult{} : _hits.front();
    _data.pointerCurrentRaycast = top;
    switch (aSample.kind) {
    case PointerSample::Kind::Down:
        // The finger may land far from where it last was; that jump is not movement.
        _data.delta = Vector2::zero;
        UpdateHover(top.object.Get());
        ProcessPress(top);
        break;
    case PointerSample::Kind::Move:
        UpdateHover(top.object.Get());
        ProcessMove(top);
        break;
    case PointerSample::Kind::Up:
        // The last stretch of travel counts too: an Up that lies past the threshold begins the
        // drag here, so the release ends a drag and does not click.
        ProcessMove(top);
        ProcessRelease(top);
        UpdateHover(nullptr);  // a lifted finger hovers nothing
        break;
    case PointerSample::Kind::Cancel:
        // An empty hit rules out both click and drop, yet the pressed object still gets its up and
        // a running drag still gets its end.
        ProcessRelease(RaycastResult{});
        UpdateHover(nullptr);
        break;
    }
}

void EventSystem::UpdateHover(SceneObject* aHovered)
{
    SceneObject* previous = _data.pointerEnter.Get();
    if (previous == aHovered) return;
    // Exit the old chain up to the common parent, enter the new one.
    auto isAncestorOf = [](SceneObject* a, SceneObject* b) {
        // An object counts as its own ancestor, and a null b has none, so leaving for empty space
        // exits the whole chain.
        for (SceneObject* o = b; o; o = o->parent())
            if (o == a) return true;
        return false;
    };
    // Exits run from the child upwards. Moving from C in A/B/C to D in A/D exits C and B, then
    // enters D; A hears nothing.
    for (SceneObject* o = previous; o && !isAncestorOf(o, aHovered); o = o->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(_data); });
    // Changed between the two loops: exit handlers still see the old object in pointerEnter, enter
    // handlers the new one.
    _data.pointerEnter = Ref<SceneObject>(aHovered);
    std::vector<SceneObject*> chain;
    for (SceneObject* o = aHovered; o && !isAncestorOf(o, previous); o = o->parent()) chain.push_back(o);
    // The chain was gathered from child to parent; walking it backwards enters parents first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        ExecuteEvents::Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_data); });
}

void EventSystem::ProcessPress(const RaycastResult& aHit)
{
    _pressed = true;
    _data.eligibleForClick = true;
    _data.dragging = false;
    _data.pressPosition = _data.position;
    _data.pointerPressRaycast = aHit;
    SceneObject* hit = aHit.object.Get();
    SceneObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    // An object that handles clicks but not downs can still take the press.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime();
    if (pressed && pressed == _data.pointerPress.Get() && now - _data.clickTime < 0.3f) {
        ++_data.clickCount;
    } else {
        _data.clickCount = 1;
    }
    _data.clickTime = now;
    _data.pointerPress = Ref<SceneObject>(pressed);
    _data.rawPointerPress = Ref<SceneObject>(hit);
    // Searched from the hit, apart from the pressed object: a button inside a draggable list can
    // take the press while the list takes the drag.
    _data.pointerDrag = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    if (SceneObject* drag = _data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
}

void EventSystem::ProcessMove(const RaycastResult& /*aHit*/)
{
    if (!_pressed) return;
    SceneObject* drag = _data.pointerDrag.Get();
    if (!drag) return;
    if (!_data.dragging) {
        const float moved = (_data.position - _data.pressPosition).magnitude();
        // Measured from the press position, not from the last sample. From (100, 100) to (106,
        // 108) is exactly 10 units, which starts a drag at the default threshold.
        if (_data.useDragThreshold && moved < dragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        _data.dragging = true;
        // A drag is not a click: a pressed object other than the dragged one is released now.
        SceneObject* press = _data.pointerPress.Get();
        // When the pressed object is also the dragged one it keeps its press and gets its up at
        // the release.
        if (press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
            _data.pointerPress = nullptr;
            _data.rawPointerPress = nullptr;
        }
        _data.eligibleForClick = false;
    }
    // A drag that has just begun goes on to its first OnDrag in the same sample if the finger
    // moved.
    if (!_data.IsPointerMoving()) return;
    // Read again, since the handlers called above may have changed or destroyed the target.
    if (SceneObject* d = _data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::ProcessRelease(const RaycastResult& aHit)
{
    if (!_pressed) return;
    // Cleared before the handlers run, so IsPointerDown is already false for them and a nested
    // release returns at once.
    _pressed = false;
    SceneObject* hit = aHit.object.Get();
    SceneObject* press = _data.pointerPress.Get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // A click needs the release to resolve to the same click handler as the press: sliding off a
    // button and lifting gives an up but no click.
    if (press && press == clickHandler && _data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    } else if (_data.dragging && hit) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(_data); });
    }
    // End-drag follows the drop, so a drop handler runs while the drag's state is still in _data;
    // the fields are reset after both.
    if (_data.dragging) {
        if (SceneObject* d = _data.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    }
    _data.eligibleForClick = false;
    _data.dragging = false;
    _data.pointerPress = nullptr;
    _data.rawPointerPress = nullptr;
    _data.pointerDrag = nullptr;
}
