#pragma once
// A time-scale shifter for debugging (Left Shift fast-forwards, F1–F3 pick a speed). It removes itself as soon
// as it is made, so none of it ever runs; the key handling is kept for a developer to switch back on.
#include <array>

#include "platform/Component.h"

class TimeShifter final : public Component {
public:
    void Awake() override { Destroy(*this); }

    float debugTimeScale = 3;
    std::array<float, 3> debugTimeScaleF{0.5f, 1.0f, 2.0f};
};
