#pragma once
// A board item: what it is (chain, level, state), the events its companions react to (drag, drop, tap,
// return, initialisation, container use) and the stored charges of a container. It lives as the only child
// of its cell and draws on its own canvas, so a drag can lift it to the front and let the pointer through.
#include <optional>
#include <string>

#include "board/ItemLink.h"
#include "board/ItemState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Canvas;
class Cell;
class GameSettings;
class GraphicRaycaster;
class Image;
class ItemChain;
class MergeBoard;
struct ItemData;
class SceneObject;

class Item final : public Component {
public:
    static constexpr int DRAG_SORT_ORDER = 999;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void Start() override;

    void Init(const ItemLink& aItemLink, ItemState aItemState, bool aCanBeTrashed, bool aCanBeSold);
    // Takes the state set in the settings (Frozen unless tuned otherwise).
    void Unlock();
    // Drawn above everything and transparent to the pointer, so a drop sees what lies below.
    void MoveToFront();
    void MoveToDefault();
    bool inFront() const { return _inFront; }

    // "chain_level"; part of the charge key and the recharge timer name.
    std::string id() const;
    ItemLink link() const { return ItemLink(chain, level); }
    bool canMove() const { return itemState == ItemState::Active; }
    bool isContainer() const;
    Cell* cell() const;
    // Null when the level is not in the chain.
    const ItemData* itemData() const;
    // String-table keys of the level's name and story, and their texts in the player's language.
    std::string titleKey() const;
    std::string descriptionKey() const;
    std::string title() const;
    std::string description() const;

    // Shared by every container of this chain and level.
    int charges();
    void SetCharges(int aValue);

    void CallEventDragStart();
    void CallEventDragEnd(SceneObject* aObjectUnder);
    void CallEventReturnToLastPlace();
    void CallEventDrop();
    void CallEventClick();
    void CallEventLongClick();
    void CallEventHighlight();
    void CallEventInitialize();
    void CallEventContainerUsed();

    OwnedEvent<Item> EventDragStart;
    OwnedEvent<Item, SceneObject*> EventDragEnd;
    OwnedEvent<Item> EventReturnToLastPlace;
    OwnedEvent<Item> EventDrop;
    OwnedEvent<Item> EventClick;
    OwnedEvent<Item> EventLongClick;
    OwnedEvent<Item> EventHighlight;
    OwnedEvent<Item> EventInitialize;
    OwnedEvent<Item> EventContainerUsed;

    ItemChain* chain = nullptr;
    int level = 0;
    ItemState itemState = ItemState::None;
    bool canBeTrashed = false;
    bool canBeSold = false;
    Ref<Image> image;

private:
    void SelectOwnCell();

    std::optional<int> _charges;
    Ref<Canvas> _canvas;
    int _lastSortOrder = 0;
    bool _lastOverrideSorting = false;
    bool _inFront = false;
    Ref<GraphicRaycaster> _graphicRaycaster;
    const GameSettings* _gameSettings = nullptr;
    Inject<MergeBoard> _mergeBoard;
};
