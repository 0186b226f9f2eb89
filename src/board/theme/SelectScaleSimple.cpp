/*
 * Sets a starting scale, then tweens to 1 and calls back.
 */
#include "board/theme/SelectScaleSimple.h"

#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

void SelectScaleSimple::DeclareFields(Fields& aFields)
{
    aFields.Authored("scaleFrom", scaleFrom).Authored("duration", duration).Authored("ease", ease);
}

void SelectScaleSimple::Select(Transform& aTarget, Callback aDone) const
{
    // Set directly so that the tween starts from scaleFrom, whatever the scale was before.
    aTarget.SetLocalScale(Vector3(scaleFrom, scaleFrom, scaleFrom));
    DOScale(aTarget, Vector3(1, 1, 1), duration).SetEase(ease).OnComplete([done = std::move(aDone)] {
        if (done) done();
    });
}
