#pragma once
// Drop on an equal item: both become one active item of the next level in the target's cell.
#include "board/ICanAccept.h"
#include "platform/Component.h"

class MergeMasterMerge final : public Component, public ICanAccept {
public:
    bool CanAccept(SceneObject* aObjectUnderItem, Item* aItem) override;
};
