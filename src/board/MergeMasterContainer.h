#pragma once
// Places what a spawner makes (a container tap, a purchase) into the empty cell nearest to it, for one
// energy.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Item;
class MergeMaster;

class MergeMasterContainer final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSpawn(Item& aSpawner);

    Ref<MergeMaster> _mergeMaster;
    // Each drops its connection with this component.
    Subscription _subEventSpawn;
};
