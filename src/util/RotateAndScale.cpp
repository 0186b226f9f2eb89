/*
 * Starts two endless tweens on the object's transform whenever it is enabled and kills them on
 * disable, so enabling it again does not stack a second pair.
 */
#include "util/RotateAndScale.h"

#include "platform/tween/TransformTweens.h"

void RotateAndScale::DeclareFields(Fields& aFields)
{
    aFields.Authored("rotateAngle", rotateAngle).Authored("rotateDuration", rotateDuration).Authored("rotateEase", rotateEase);
    aFields.Authored("scaleValue", scaleValue).Authored("scaleDuration", scaleDuration).Authored("scaleEase", scaleEase);
}

void RotateAndScale::OnEnable()
{
    Transform& t = transform();
    // Incremental carries each loop on from where the last one ended: -90, -180, -270 degrees with
    // the default angle.
    DOLocalRotateBy(t, {0.0f, 0.0f, rotateAngle}, rotateDuration).SetEase(rotateEase).SetLoops(-1, LoopType::Incremental);
    DOScale(t, Vector3::one * scaleValue, scaleDuration).SetEase(scaleEase).SetLoops(-1, LoopType::Yoyo);
}

void RotateAndScale::OnDisable() { StopMove(); }

void RotateAndScale::StopMove() { DOKill(transform(), false); }
