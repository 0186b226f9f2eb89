/*
 * Chains a move and a scale pulse into one sequence, so the callback follows the pulse and not the
 * arrival, and still comes if the item is destroyed.
 */
#include "board/theme/ReturnShake.h"

#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void ReturnShake::DeclareFields(Fields& aFields)
{
    aFields.Authored("moveDuration", moveDuration)
        .Authored("ease", ease)
        .Authored("shakeDuration", shakeDuration)
        .Authored("shakeScale", shakeScale);
}

void ReturnShake::Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone) const
{
    // Scaled from the item's present size: at 0.8 and the default 1.1 the peak is 0.88.
    const Vector3 swollen = aItem.localScale() * shakeScale;
    Tweens::CreateSequence()
        .Append(DOLocalMove(aItem, aLocalTarget, moveDuration).SetEase(ease))
        .Append(DOScale(aItem, swollen, shakeDuration * 0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InElastic))
        .SetTarget(&aItem)
        .SetCompleteIfTargetDestroyed()
        .OnComplete([done = std::move(aDone)] {
            if (done) done();
        });
}
