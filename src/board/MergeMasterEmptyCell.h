#pragma once
// Drop on an empty cell: the item moves there.
#include "board/ICanAccept.h"
#include "platform/Component.h"

class MergeMasterEmptyCell final : public Component, public ICanAccept {
public:
    bool CanAccept(SceneObject* aObjectUnderItem, Item* aItem) override;
};
