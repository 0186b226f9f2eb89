#pragma once
// The hub of one consumable button on the control panel: holds its consumable and icon, and owns the
// events that the button's small components (pointer, count, cooldown, use, shop) raise and hear.
#include <string>

#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Canvas;
class ConsumableData;
class Game;
class GraphicRaycaster;
class Image;
class MergeBoard;
class SceneObject;

class ConsumableMaster final : public Component {
public:
    static constexpr int FRONT_SORTING_ORDER = 999;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;

    int count() const;
    std::string title() const;
    std::string description() const;
    // "timer_" + the consumable's id: the persisted cooldown.
    std::string timerName() const;

    // Over everything while dragged, and transparent to the pointer so the drop target below is found.
    void MoveToFront();
    void MoveToDefault();
    // The shop on its supplies tab.
    void ShowConsumableShop();

    void CallEventDragStart();
    void CallEventDragEnd(SceneObject* aUnderPointer) { EventDragEnd.Invoke(aUnderPointer); }
    void CallEventReturnToLastPlace() { EventReturnToLastPlace.Invoke(); }
    void CallEventDrop() { EventDrop.Invoke(); }
    void CallEventClick() { EventClick.Invoke(); }
    void CallEventLongClick() { EventLongClick.Invoke(); }
    void CallEventConsumableUsed() { EventConsumableUsed.Invoke(); }
    void CallEventCooldownCompleted() { EventCooldownCompleted.Invoke(); }

    OwnedEvent<ConsumableMaster> EventDragStart;
    OwnedEvent<ConsumableMaster, SceneObject*> EventDragEnd;
    OwnedEvent<ConsumableMaster> EventReturnToLastPlace;
    OwnedEvent<ConsumableMaster> EventDrop;
    OwnedEvent<ConsumableMaster> EventClick;
    OwnedEvent<ConsumableMaster> EventLongClick;
    OwnedEvent<ConsumableMaster> EventConsumableUsed;
    OwnedEvent<ConsumableMaster> EventCooldownCompleted;

    ConsumableData* consumableData = nullptr;
    Ref<Image> iconImage;
    bool canDrag = false;

private:
    void ResolveServices();

    Inject<Game> _game;
    Inject<MergeBoard> _mergeBoard;
    Ref<Canvas> _canvas;
    Ref<GraphicRaycaster> _raycaster;
    int _defaultSortingOrder = 0;
    bool _defaultOverrideSorting = false;
};
