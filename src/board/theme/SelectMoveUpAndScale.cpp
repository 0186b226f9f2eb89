/*
 * Plays two equal halves as one sequence, each joining a scale tween with a relative move. The
 * second half undoes the lift and restores the scale found at the start.
 */
#include "board/theme/SelectMoveUpAndScale.h"

#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void SelectMoveUpAndScale::DeclareFields(Fields& aFields)
{
    aFields.Authored("scaleFrom", scaleFrom)
        .Authored("scaleTo", scaleTo)
        .Authored("distance", distance)
        .Authored("duration", duration)
        .Authored("scaleEase", scaleEase)
        .Authored("moveInEase", moveInEase)
        .Authored("moveOutEase", moveOutEase);
}

void SelectMoveUpAndScale::Select(Transform& aTarget, Callback aDone) const
{
    // Must be read before SetLocalScale below overwrites it, as the second half returns to this
    // value.
    const Vector3 restingScale = aTarget.localScale();
    // With the defaults each half takes 0.15 s: up 50 while growing to 1.2, then down 50.
    const float half = duration * 0.5f;
    aTarget.SetLocalScale(Vector3(1, 1, 1) * scaleFrom);
    // The moves are relative so the lift adds to wherever the item stands (it may still be landing).
    Tweens::CreateSequence()
        .Append(DOScale(aTarget, Vector3(1, 1, 1) * scaleTo, half).SetEase(scaleEase))
        .Join(DOBlendableLocalMoveBy(aTarget, Vector3(0, distance, 0), half).SetEase(moveInEase))
        .Append(DOScale(aTarget, restingScale, half).SetEase(scaleEase))
        .Join(DOBlendableLocalMoveBy(aTarget, Vector3(0, -distance, 0), half).SetEase(moveOutEase))
        .SetTarget(&aTarget)
        .OnComplete([done = std::move(aDone)] {
            if (done) done();
        });
}
