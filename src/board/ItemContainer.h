#pragma once
// A container item on the board: the first tap selects it, each further tap while it stays selected spends a
// charge and asks the spawn handler for an item. An active container wears the theme's container overlay
// and sparkle. Removes itself from items that are not containers.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Item;
class ItemOverlay;
class MergeBoard;
class MergeMaster;
class ParticleSystem;

class ItemContainer final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool selected() const { return _selected; }
    ItemOverlay* overlay() const;
    ParticleSystem* effect() const;

private:
    void OnInitialize();
    void OnClick();
    void OnSelectionChanged();

    Ref<Item> _item;
    Inject<MergeBoard> _mergeBoard;
    Inject<MergeMaster> _mergeMaster;
    Ref<ItemOverlay> _overlay;
    Ref<ParticleSystem> _effect;
    bool _selected = false;
    bool _subscribedToBoard = false;
    // Each drops its connection with this component.
    Subscription _subEventClick;
    Subscription _subEventInitialize;
    Subscription _subEventSelectionChanged;
};
