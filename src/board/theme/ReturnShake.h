#pragma once
// The item glides to its place and gives a short elastic shudder on arrival.
#include "board/theme/IReturnAnimation.h"
#include "platform/tween/Easing.h"

class ReturnShake final : public IReturnAnimation {
public:
    void DeclareFields(Fields& aFields) override;
    void Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone) const override;

    float moveDuration = 0.3f;
    Ease ease = Ease::InSine;
    float shakeDuration = 0.2f;
    float shakeScale = 1.1f;
};
