/*
 * Starts number tweens through Tweens::FromTo, and builds a timer as a tween that animates
 * nothing: its duration is the delay and its completion calls the callback.
 */
#include "platform/tween/DOVirtual.h"

#include "platform/tween/Tweens.h"

Tweener DOVirtual::Float(float aFrom, float aTo, float aDuration, std::function<void(float)> aOnValue)
{
    return Tweens::FromTo<float>(aFrom, aTo, aDuration, std::move(aOnValue));
}

Tweener DOVirtual::Int(int aFrom, int aTo, float aDuration, std::function<void(int)> aOnValue)
{
    return Tweens::FromTo<int>(aFrom, aTo, aDuration, std::move(aOnValue));
}

Tween DOVirtual::DelayedCall(float aDelay, std::function<void()> aCallback, bool aIgnoreTimeScale)
{
    // No plug, no target and an empty value: only the duration counts.
    TweenRecord& r = Tweens::NewTweener(TweenPlug::None, nullptr, TweenValue{}, aDelay);
    r.ease = Ease::Linear;
    r.ignoreTimeScale = aIgnoreTimeScale;
    r.onComplete = std::move(aCallback);
    return Tween(r);
}
