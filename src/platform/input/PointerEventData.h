#pragma once
// What a pointer handler is told: where the finger is, how it moved, what it pressed and drags, and which
// object lies under it now.
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Vector2.h"

class BaseRaycaster;

struct RaycastResult {
    Ref<SceneObject> object;
    Ref<BaseRaycaster> module;
    float distance = 0;
    int sortingOrder = 0;  // the canvas's (higher is in front)
    int depth = 0;         // drawing order inside it (higher is in front)
    Vector2 worldPosition;
    bool IsValid() const { return static_cast<bool>(object); }
};

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;       // reference units of the game area, origin bottom left, y up
    Vector2 delta;          // since the last event
    Vector2 pressPosition;
    float clickTime = 0;    // game time of the last click
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;     // the object that took the press (or will take the click)
    Ref<SceneObject> rawPointerPress;  // the object under the finger when it went down
    Ref<SceneObject> pointerDrag;      // the object that takes drag events

    // The object under the pointer now, or null.
    SceneObject* currentObject() const { return pointerCurrentRaycast.object.Get(); }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

// Handler interfaces; a component implements the ones it wants.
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
