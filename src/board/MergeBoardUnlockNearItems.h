#pragma once
// Gives each merge its feedback (a soft vibration and the merge sound) and unlocks the locked items beside
// the merged cell.
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Cell;
class MergeBoard;
class SoundManager;

class MergeBoardUnlockNearItems final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemMerged(Cell& aCell);

    Ref<MergeBoard> _mergeBoard;
    std::vector<Cell*> _nearCells;  // reused at every merge
    Inject<SoundManager> _soundManager;
    // Each drops its connection with this component.
    Subscription _subEventItemMerged;
};
