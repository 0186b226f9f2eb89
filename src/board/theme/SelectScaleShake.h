#pragma once
// A quick swell and a springy settle; it always ends at the normal size, whatever the scale before.
#include "board/theme/ISelectAnimation.h"
#include "platform/tween/Easing.h"

class SelectScaleShake final : public ISelectAnimation {
public:
    void DeclareFields(Fields& aFields) override;
    void Select(Transform& aTarget, Callback aDone) const override;

    float duration = 0.6f;
    float scale = 1.1f;
    Ease ease1 = Ease::InSine;
    Ease ease2 = Ease::OutBack;
};
