#pragma once
// A few slow breaths of scale that draw the eye (the merge hint).
#include "board/theme/ISelectAnimation.h"
#include "platform/tween/Easing.h"

class SelectScaleLoop final : public ISelectAnimation {
public:
    void DeclareFields(Fields& aFields) override;
    void Select(Transform& aTarget, Callback aDone) const override;

    float scale = 1.2f;
    float duration = 1.2f;
    Ease ease = Ease::InSine;
    int loops = 4;
};
