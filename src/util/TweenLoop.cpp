/*
 * Registers the loop settings as authored fields on behalf of the component holding them.
 */
#include "util/TweenLoop.h"

#include "platform/Fields.h"

void TweenLoop::DeclareFields(Fields& aFields)
{
    aFields.Authored("loopType", loopType).Authored("ease", ease);
    aFields.Authored("duration", duration).Authored("startDelay", startDelay).Authored("ignoreTimeScale", ignoreTimeScale);
}
