/*
 * Runs two scale tweens in a row, each with its own easing, and calls back after the second.
 */
#include "board/theme/SelectScaleShake.h"

#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void SelectScaleShake::DeclareFields(Fields& aFields)
{
    aFields.Authored("duration", duration).Authored("scale", scale).Authored("ease1", ease1).Authored("ease2", ease2);
}

void SelectScaleShake::Select(Transform& aTarget, Callback aDone) const
{
    // The swell takes a tenth of the time: 0.06 s of the default 0.6, which leaves 0.54 s to
    // settle.
    const float swell = duration / 10.0f;
    Tweens::CreateSequence()
        .Append(DOScale(aTarget, Vector3(1, 1, 1) * scale, swell).SetEase(ease1))
        .Append(DOScale(aTarget, Vector3(1, 1, 1), duration - swell).SetEase(ease2))
        .SetTarget(&aTarget)
        .OnComplete([done = std::move(aDone)] {
            if (done) done();
        });
}
