#pragma once
// How a decorative tween repeats, for the looping tween components: one record of settings, authored as the
// component's own fields, and the one place they are put on a tween.
#include <utility>

#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"

class Fields;

struct TweenLoop {
    LoopType loopType = LoopType::Yoyo;
    Ease ease = Ease::InSine;
    float duration = 1.0f;
    float startDelay = 0.0f;
    bool ignoreTimeScale = false;

    void DeclareFields(Fields& aFields);
    // Loops for ever, from startDelay on.
    template <class T>
    void Apply(T&& aTween) const
    {
        std::forward<T>(aTween).SetEase(ease).SetDelay(startDelay).SetLoops(-1, loopType).SetUpdate(ignoreTimeScale);
    }
};
