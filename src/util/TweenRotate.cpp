#include "util/TweenRotate.h"

#include "platform/MathFields.h"
#include "platform/tween/TransformTweens.h"

void TweenRotate::DeclareFields(Fields& aFields)
{
    aFields.Authored("from", from).Authored("to", to).Authored("loopType", loopType).Authored("ease", ease);
    aFields.Authored("duration", duration).Authored("startDelay", startDelay).Authored("ignoreTimeScale", ignoreTimeScale);
}

void TweenRotate::OnEnable()
{
    Transform& t = transform();
    t.SetLocalEulerAngles(from);
    // The short way round, but a whole turn (0 to 360) is kept, so a spinner spins.
    DOLocalRotate(t, to, duration, RotateMode::Fast)
        .SetEase(ease)
        .SetDelay(startDelay)
        .SetLoops(-1, loopType)
        .SetUpdate(ignoreTimeScale);
}

void TweenRotate::OnDisable() { DOKill(transform(), true); }
