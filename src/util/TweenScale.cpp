/*
 * Loops an object's local scale between two authored values while enabled.
 */
#include "util/TweenScale.h"

#include "platform/MathFields.h"
#include "platform/tween/TransformTweens.h"

void TweenScale::DeclareFields(Fields& aFields)
{
    aFields.Authored("from", from).Authored("to", to);
    loop.DeclareFields(aFields);
}

void TweenScale::OnEnable()
{
    Transform& t = transform();
    // The tween is given only its end scale, so the start is set here.
    t.SetLocalScale(from);
    loop.Apply(DOScale(t, to, loop.duration));
}

void TweenScale::OnDisable() { DOKill(transform(), false); }
