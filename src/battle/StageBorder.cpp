/*
 * Shows and hides the border by tweening its scale between 0 and 1, starting hidden.
 */
#include "battle/StageBorder.h"

#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

void StageBorder::DeclareFields(Fields& aFields)
{
    aFields.Authored("showDuration", showDuration)
        .Authored("showEase", showEase)
        .Authored("hideDuration", hideDuration)
        .Authored("hideEase", hideEase);
}

void StageBorder::Awake() { transform().SetLocalScale(Vector3::zero); }

void StageBorder::Show()
{
    // Stops a hide still in progress, which would otherwise pull the scale the other way.
    DOKill(transform());
    DOScale(transform(), 1.0f, showDuration).SetEase(showEase);
}

void StageBorder::Hide()
{
    DOKill(transform());
    DOScale(transform(), 0.0f, hideDuration).SetEase(hideEase);
}
