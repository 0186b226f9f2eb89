#pragma once
// Endless decorative scale pulse from one scale to another, looping. Killed (left as it is) on disable.
#include "platform/Component.h"
#include "platform/Vector3.h"
#include "util/TweenLoop.h"

class TweenScale final : public Component {
public:
    Vector3 from{1.0f, 1.0f, 1.0f};
    Vector3 to{1.2f, 1.2f, 1.2f};
    TweenLoop loop;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;
};
