#pragma once
// Flies a refused item back to the middle of its cell and drops it there.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Item;

class ItemReturn final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReturnToLastPlace();

    Ref<Item> _item;
    // Each drops its connection with this component.
    Subscription _subEventReturnToLastPlace;
};
