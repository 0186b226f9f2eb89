/*
 * Ends an overlay's exit at once by calling aDone, without touching the target object.
 */
#include "board/theme/OverlayAnimator.h"

void OverlayAnimator::DeclareFields(Fields& aFields)
{
    aFields.Authored("triggerName", triggerName).Authored("duration", duration);
}

void OverlayAnimator::Action(SceneObject& /*aTarget*/, Callback aDone) const
{
    if (aDone) aDone();
}
