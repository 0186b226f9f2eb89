#pragma once
// Tweens of bare numbers and timers that belong to no object (SetTarget ties one to an object).
#include <functional>

#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"

class DOVirtual {
public:
    static Tweener Float(float aFrom, float aTo, float aDuration, std::function<void(float)> aOnValue);
    static Tweener Int(int aFrom, int aTo, float aDuration, std::function<void(int)> aOnValue);
    // Calls aCallback after aDelay seconds, of real time when aIgnoreTimeScale.
    static Tween DelayedCall(float aDelay, std::function<void()> aCallback, bool aIgnoreTimeScale = true);
};
