#include "util/TweenScale.h"

#include "platform/MathFields.h"
#include "platform/tween/TransformTweens.h"

void TweenScale::DeclareFields(Fields& aFields)
{
    aFields.Authored("from", from).Authored("to", to).Authored("loopType", loopType).Authored("ease", ease);
    aFields.Authored("duration", duration).Authored("startDelay", startDelay).Authored("ignoreTimeScale", ignoreTimeScale);
}

void TweenScale::OnEnable()
{
    Transform& t = transform();
    t.localScale = from;
    DOScale(t, to, duration).SetEase(ease).SetDelay(startDelay).SetLoops(-1, loopType).SetUpdate(ignoreTimeScale);
}

void TweenScale::OnDisable() { DOKill(transform(), false); }
