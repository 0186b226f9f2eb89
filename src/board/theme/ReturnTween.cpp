/*
 * Runs a single local move with the authored time and easing; the callback marks its end, or the
 * item's destruction if that comes first.
 */
#include "board/theme/ReturnTween.h"

#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

void ReturnTween::DeclareFields(Fields& aFields) { aFields.Authored("duration", duration).Authored("ease", ease); }

void ReturnTween::Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone) const
{
    DOLocalMove(aItem, aLocalTarget, duration)
        .SetEase(ease)
        .SetCompleteIfTargetDestroyed()
        .OnComplete([done = std::move(aDone)] {
            if (done) done();
        });
}
