#pragma once
// Fades the overlay's picture (from its current alpha, or from a set one) to a given alpha.
#include "board/theme/IOverlayAnimation.h"
#include "platform/tween/Easing.h"

class OverlayFade final : public IOverlayAnimation {
public:
    void DeclareFields(Fields& aFields) override;
    void Action(SceneObject& aTarget, Callback aDone) const override;

    bool fromCurrent = false;
    float from = 0.0f;
    float to = 0.0f;
    float duration = 1.0f;
    Ease ease = Ease::InSine;
};
