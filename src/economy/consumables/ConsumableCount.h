#pragma once
// Shows how many units of the button's consumable the player owns.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class ConsumableData;
class ConsumableMaster;
class Text;

class ConsumableCount final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Text> countText;

private:
    void OnCountChanged();

    Ref<ConsumableMaster> _master;
    ConsumableData* _data = nullptr;  // the one subscribed to
    // Each drops its connection with this component.
    Subscription _subEventCountChanged;
};
