#pragma once
// Plays the merge hint on an item.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Item;

class ItemHighlight final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHighlight();

    Ref<Item> _item;
    // Each drops its connection with this component.
    Subscription _subEventHighlight;
};
