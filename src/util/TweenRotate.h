#pragma once
// Endless decorative rotation from one set of Euler angles to another, looping. On disable the current loop
// is completed, so the object rests at the loop's end rotation.
#include "platform/Component.h"
#include "platform/Vector3.h"
#include "util/TweenLoop.h"

class TweenRotate final : public Component {
public:
    Vector3 from{0.0f, 0.0f, 0.0f};
    Vector3 to{0.0f, 0.0f, 0.0f};
    TweenLoop loop{LoopType::Incremental, Ease::Linear};

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;
};
