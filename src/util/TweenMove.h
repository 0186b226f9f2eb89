#pragma once
// Endless decorative move: from where the object is on enable to that plus distance, looping. Killed (left
// where it is) on disable; the next enable starts from there.
#include "platform/Component.h"
#include "platform/Vector3.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"

class TweenMove final : public Component {
public:
    Vector3 distance{0.0f, 1.0f, 0.0f};
    LoopType loopType = LoopType::Yoyo;
    Ease ease = Ease::InSine;
    float duration = 1.0f;
    float startDelay = 0.0f;
    bool ignoreTimeScale = false;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;
};
