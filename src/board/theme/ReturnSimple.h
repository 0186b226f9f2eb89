#pragma once
// The item is put at its place at once.
#include "board/theme/IReturnAnimation.h"

class ReturnSimple final : public IReturnAnimation {
public:
    void Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone) const override;
};
