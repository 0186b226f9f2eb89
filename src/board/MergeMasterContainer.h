#pragma once
// Places what a spawner makes (a container tap, a purchase) into the empty cell nearest to it, for one
// energy.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class GameManager;
class Item;
class MergeBoard;
class MergeMaster;

class MergeMasterContainer final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSpawn(Item& aSpawner);

    Ref<MergeMaster> _mergeMaster;
    Inject<GameManager> _gameManager;
    Inject<MergeBoard> _mergeBoard;
    // Each drops its connection with this component.
    Subscription _subEventSpawn;
};
