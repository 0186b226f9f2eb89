#pragma once
// Drop on a different active item: the two trade cells. Present only when the settings choose Direct.
#include "board/ICanAccept.h"
#include "platform/Component.h"

class MergeMasterSwapDirect final : public Component, public ICanAccept {
public:
    void Awake() override;
    bool CanAccept(SceneObject* aObjectUnderItem, Item* aItem) override;
};
