#pragma once
// One square of the board: its grid position, at most one item as its only child, and the saving and
// restoring of that item's chain and level under "cell_" + the cell's object name.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vector2Int.h"

class Item;
class ItemLibrary;
class MergeBoard;
class RectTransform;

class Cell final : public Component {
public:
    static constexpr const char* PREF_NAME = "cell_{0}";

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first live item below the cell, or null.
    Item* item() const;
    // Any live child, the visuals of a merge included.
    bool hasItem() const;
    RectTransform* rectTransform() const;

    // An active item of the chain at that level; an unknown chain or a level the chain lacks places nothing.
    Item* SpawnItem(const std::string& aChainId, int aLevel);
    void Save();
    void Load();

    std::string prefName() const;

    Vector2Int position;

private:
    Ref<MergeBoard> _mergeBoard;
    const ItemLibrary* _itemLibrary = nullptr;
    // Each drops its connection with this component.
    Subscription _subEventLoad;
    Subscription _subEventSave;
};
