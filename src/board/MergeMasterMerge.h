#pragma once
// Drop on an equal item: both become one active item of the next level in the target's cell.
#include "board/ICanAccept.h"
#include "platform/Component.h"

class MergeBoard;

class MergeMasterMerge final : public Component, public ICanAccept {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    bool CanAccept(SceneObject* aObjectUnderItem, Item* aItem) override;

private:
    Inject<MergeBoard> _mergeBoard;
};
