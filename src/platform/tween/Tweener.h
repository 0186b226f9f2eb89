#pragma once
// Handle to one tween of one value (see Tween for the common operations): adds what only a value tween has.
#include "platform/tween/Tween.h"

class Tweener : public TweenOps<Tweener> {
public:
    Tweener() = default;
    explicit Tweener(const TweenRecord& aRecord) : TweenOps(aRecord) {}

    // Plays backwards: the value jumps at once to the given end (or current value + end when aRelative) and
    // tweens to the value it had.
    Tweener& From(bool aRelative = false);
    // Starts from aValue (applied at once) instead of the value at the start; the end stays as given.
    template <class T>
    Tweener& From(const T& aValue)
    {
        return FromValue(TweenTraits<T>::To(aValue));
    }
    Tweener& FromValue(const TweenValue& aValue);
    // Rounds every value to whole numbers.
    Tweener& SetSnapping(bool aSnapping = true);
};
