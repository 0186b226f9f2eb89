#pragma once
// Keeps turning (by rotateAngle per loop, easing within each) while pulsing its scale to scaleValue and back.
// Stopped, left as it is, on disable or StopMove.
#include "platform/Component.h"
#include "platform/tween/Easing.h"

class RotateAndScale final : public Component {
public:
    float rotateAngle = -90.0f;
    float rotateDuration = 1.0f;
    Ease rotateEase = Ease::InCirc;
    float scaleValue = 1.2f;
    float scaleDuration = 1.0f;
    Ease scaleEase = Ease::InCirc;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;
    void StopMove();
};
