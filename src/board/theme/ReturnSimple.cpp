/*
 * Moves the item and calls back before returning, without a tween.
 */
#include "board/theme/ReturnSimple.h"

#include "platform/Transform.h"

void ReturnSimple::Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone) const
{
    aItem.SetLocalPosition(aLocalTarget);
    if (aDone) aDone();
}
