/*
 * A return animation with two authored fields; the default easing overshoots the target a little
 * before it settles there.
 */
#pragma once
// The item glides to its place.
#include "board/theme/IReturnAnimation.h"
#include "platform/tween/Easing.h"

class ReturnTween final : public IReturnAnimation {
public:
    void DeclareFields(Fields& aFields) override;
    void Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone) const override;

    float duration = 0.2f;
    Ease ease = Ease::OutBack;
};
