#pragma once
// Between battles a tap on a consumable button opens the shop on its supplies tab, whatever the count.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class BattleMaster;
class ConsumableMaster;

class ConsumableShop final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    Ref<ConsumableMaster> _master;
    Inject<BattleMaster> _battleMaster;
    // Each drops its connection with this component.
    Subscription _subEventClick;
};
