/*
 * Pulses the target's scale with one looping tween and then calls back.
 */
#include "board/theme/SelectScaleLoop.h"

#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

void SelectScaleLoop::DeclareFields(Fields& aFields)
{
    aFields.Authored("scale", scale).Authored("duration", duration).Authored("ease", ease).Authored("loops", loops);
}

void SelectScaleLoop::Select(Transform& aTarget, Callback aDone) const
{
    // The divisor is fixed, not tied to loops: 1.2 / 4 gives 0.3 s a pass.
    DOScale(aTarget, Vector3(1, 1, 1) * scale, duration / 4.0f)
        .SetLoops(loops, LoopType::Yoyo)
        .SetEase(ease)
        .OnComplete([done = std::move(aDone)] {
            if (done) done();
        });
}
