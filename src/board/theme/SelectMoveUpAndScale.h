#pragma once
// The target lifts and swells, then drops back with a bounce (an item freed from its lock).
#include "board/theme/ISelectAnimation.h"
#include "platform/tween/Easing.h"

class SelectMoveUpAndScale final : public ISelectAnimation {
public:
    void DeclareFields(Fields& aFields) override;
    void Select(Transform& aTarget, Callback aDone) const override;

    float scaleFrom = 1.0f;
    float scaleTo = 1.2f;
    float distance = 50.0f;
    float duration = 0.3f;
    Ease scaleEase = Ease::InSine;
    Ease moveInEase = Ease::InCirc;
    Ease moveOutEase = Ease::OutBounce;
};
