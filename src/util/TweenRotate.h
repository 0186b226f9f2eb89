#pragma once
// Endless decorative rotation from one set of Euler angles to another, looping. On disable the current loop
// is completed, so the object rests at the loop's end rotation.
#include "platform/Component.h"
#include "platform/Vector3.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"

class TweenRotate final : public Component {
public:
    Vector3 from{0.0f, 0.0f, 0.0f};
    Vector3 to{0.0f, 0.0f, 0.0f};
    LoopType loopType = LoopType::Incremental;
    Ease ease = Ease::Linear;
    float duration = 1.0f;
    float startDelay = 0.0f;
    bool ignoreTimeScale = false;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;
};
