#include "util/TweenRotate.h"

#include "platform/MathFields.h"
#include "platform/tween/TransformTweens.h"

void TweenRotate::DeclareFields(Fields& aFields)
{
    aFields.Authored("from", from).Authored("to", to);
    loop.DeclareFields(aFields);
}

void TweenRotate::OnEnable()
{
    Transform& t = transform();
    t.SetLocalEulerAngles(from);
    // The short way round, but a whole turn (0 to 360) is kept, so a spinner spins.
    loop.Apply(DOLocalRotate(t, to, loop.duration, RotateMode::Fast));
}

void TweenRotate::OnDisable() { DOKill(transform(), true); }
