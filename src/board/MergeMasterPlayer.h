#pragma once
// Drop on the hero's cell: an item with a weapon is equipped and leaves the board; anything the hero cannot
// take goes back.
#include "board/ICanAccept.h"
#include "platform/Component.h"

class MergeBoard;

class MergeMasterPlayer final : public Component, public ICanAccept {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    bool CanAccept(SceneObject* aObjectUnderItem, Item* aItem) override;

private:
    Inject<MergeBoard> _mergeBoard;
};
