#pragma once
// Answers a tap on an item with the theme's Select accent.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Item;

class ItemSelect final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    Ref<Item> _item;
    // Each drops its connection with this component.
    Subscription _subEventClick;
};
