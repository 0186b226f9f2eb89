/*
 * Fixes a value tween's start ahead of time: both From forms work out start and change, set
 * fromSet so that start-up captures nothing, and show the start on the target at once.
 */
#include "platform/tween/Tweener.h"

#include "platform/Log.h"

Tweener& Tweener::From(bool aRelative)
{
    TweenRecord* r = Record();
    if (!r || r->plug == TweenPlug::None) return *this;
    if (r->started || (r->motion != TweenMotion::Lerp && r->motion != TweenMotion::Jump)) {
        Log::Warning("Tweener.From: only a value tween that has not started can play backwards");
        return *this;
    }
    // Must be read before ApplyStart overwrites the target. With the target at 2 and an end of 10,
    // start becomes 10 and change -8; relative, 12 and -10.
    const TweenValue current = r->Read();
    const TweenValue from = aRelative || r->relative ? current + r->end : r->end;
    r->start = from;
    r->change = current - from;
    r->fromSet = true;
    r->relative = false;
    r->ApplyStart();
    return *this;
}

Tweener& Tweener::FromValue(const TweenValue& aValue)
{
    TweenRecord* r = Record();
    if (!r || r->plug == TweenPlug::None) return *this;
    if (r->started || (r->motion != TweenMotion::Lerp && r->motion != TweenMotion::Jump)) {
        Log::Warning("Tweener.From: only a value tween that has not started can start from a given value");
        return *this;
    }
    // Starting from 4 with an end of 10 gives a change of 6; relative, the end is 14 and the
    // change 10.
    const TweenValue end = r->relative ? aValue + r->end : r->end;
    r->start = aValue;
    r->change = end - aValue;
    r->fromSet = true;
    r->relative = false;
    r->ApplyStart();
    return *this;
}

Tweener& Tweener::SetSnapping(bool aSnapping)
{
    if (auto* r = Record()) r->snapping = aSnapping;
    return *this;
}
