#pragma once
// Opens the weapon of a merged item when its level is above the highest opened so far, and reports it.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Cell;
class MergeBoard;

class BattleWeapons final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    // The board may come after the battle in the scene.
    void Start() override;
    void OnDisable() override;

private:
    void Subscribe();
    void OnItemMerged(Cell& aCell);

    Inject<MergeBoard> _mergeBoard;
    bool _subscribed = false;
    // Each drops its connection with this component.
    Subscription _subEventItemMerged;
};
