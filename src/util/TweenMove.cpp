#include "util/TweenMove.h"

#include "platform/MathFields.h"
#include "platform/tween/TransformTweens.h"

void TweenMove::DeclareFields(Fields& aFields)
{
    aFields.Authored("distance", distance).Authored("loopType", loopType).Authored("ease", ease);
    aFields.Authored("duration", duration).Authored("startDelay", startDelay).Authored("ignoreTimeScale", ignoreTimeScale);
}

void TweenMove::OnEnable()
{
    Transform& t = transform();
    DOLocalMove(t, t.localPosition + distance, duration)
        .SetEase(ease)
        .SetDelay(startDelay)
        .SetLoops(-1, loopType)
        .SetUpdate(ignoreTimeScale);
}

void TweenMove::OnDisable() { DOKill(transform(), false); }
