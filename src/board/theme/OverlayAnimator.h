#pragma once
// Hands the overlay's exit to an animator by trigger and waits a set time. The engine has no animator
// component, so an overlay never carries one and the callback comes at once.
#include <string>

#include "board/theme/IOverlayAnimation.h"

class OverlayAnimator final : public IOverlayAnimation {
public:
    void DeclareFields(Fields& aFields) override;
    void Action(SceneObject& aTarget, Callback aDone) const override;

    std::string triggerName;
    float duration = 0.0f;
};
