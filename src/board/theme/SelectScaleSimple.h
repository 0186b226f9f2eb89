#pragma once
// A pop: the target jumps to a larger scale and settles back to its normal size.
#include "board/theme/ISelectAnimation.h"
#include "platform/tween/Easing.h"

class SelectScaleSimple final : public ISelectAnimation {
public:
    void DeclareFields(Fields& aFields) override;
    void Select(Transform& aTarget, Callback aDone) const override;

    float scaleFrom = 1.2f;
    float duration = 0.3f;
    Ease ease = Ease::OutBack;
};
