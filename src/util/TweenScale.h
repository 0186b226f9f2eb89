#pragma once
// Endless decorative scale pulse from one scale to another, looping. Killed (left as it is) on disable.
#include "platform/Component.h"
#include "platform/Vector3.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"

class TweenScale final : public Component {
public:
    Vector3 from{1.0f, 1.0f, 1.0f};
    Vector3 to{1.2f, 1.2f, 1.2f};
    LoopType loopType = LoopType::Yoyo;
    Ease ease = Ease::InSine;
    float duration = 1.0f;
    float startDelay = 0.0f;
    bool ignoreTimeScale = false;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;
};
