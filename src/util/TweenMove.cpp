/*
 * Loops an object's local position between its place on enable and an offset.
 */
#include "util/TweenMove.h"

#include "platform/MathFields.h"
#include "platform/tween/TransformTweens.h"

void TweenMove::DeclareFields(Fields& aFields)
{
    aFields.Authored("distance", distance);
    loop.DeclareFields(aFields);
}

void TweenMove::OnEnable()
{
    Transform& t = transform();
    // From (1, 0, 0) the default distance leads to (1, 1, 0).
    loop.Apply(DOLocalMove(t, t.localPosition() + distance, loop.duration));
}

void TweenMove::OnDisable() { DOKill(transform(), false); }
