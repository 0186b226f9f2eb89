#pragma once
// Drop on a different active item: the dragged item takes its cell and the target moves to the empty cell
// nearest to it (or to the dragged item's old cell on a full board). Present only when the settings choose Push.
#include "board/ICanAccept.h"
#include "platform/Component.h"

class MergeBoard;

class MergeMasterSwapPush final : public Component, public ICanAccept {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    bool CanAccept(SceneObject* aObjectUnderItem, Item* aItem) override;

private:
    Inject<MergeBoard> _mergeBoard;
};
