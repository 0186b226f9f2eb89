#pragma once
// What the pointer system tells the object it presses, drags or hovers, and the interfaces components
// implement to hear it. Positions and deltas are in reference units of the game area (1080 x 1920, origin
// bottom left), so a drag moves UI by exactly the finger's movement at any window size; screenPosition() is
// the same point in Screen pixels for camera conversions.
#include "platform/Ref.h"
#include "platform/Screen.h"
#include "platform/Vector2.h"

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // now
    Vector2 delta;          // since the last event
    Vector2 pressPosition;  // where the press began
    float pressTime = 0.0f;  // real seconds
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag handler may switch this off to follow the finger from the press on.
    bool useDragThreshold = true;
    // Objects involved: the one pressed, the one dragged, the one under the pointer now.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerCurrentRaycast;

    Vector2 screenPosition() const { return Screen::ReferenceToScreenPoint(position); }
    Vector2 screenDelta() const
    {
        return Screen::ReferenceToScreenPoint(delta);
    }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& aData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& aData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& aData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& aData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& aData) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& aData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& aData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& aData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& aData) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& aData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& aData, Vector2 aScrollDelta) = 0;
};
