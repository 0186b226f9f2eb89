#pragma once
// Handle to a sequence: a timeline of tweens and callbacks played as one tween (see Tween for the common
// operations). Build it before its first frame; a tween put into a sequence is driven by it from then on
// (set the tween up first: its length is read when it is added).
#include "platform/tween/Tween.h"

class Sequence : public TweenOps<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const TweenRecord& aRecord) : TweenOps(aRecord) {}

    // At the end of the timeline.
    Sequence& Append(const Tween& aTween);
    // Alongside the tween added last by Append (at the start when there is none).
    Sequence& Join(const Tween& aTween);
    Sequence& Insert(float aAtSeconds, const Tween& aTween);
    Sequence& AppendInterval(float aSeconds);
    // Moves everything already in the sequence later.
    Sequence& PrependInterval(float aSeconds);
    Sequence& AppendCallback(Callback aCallback);
    Sequence& InsertCallback(float aAtSeconds, Callback aCallback);

private:
    bool CanEdit(TweenRecord*& aOut) const;
    void Add(float aAt, const Tween& aTween, bool aIsAppend);
};
