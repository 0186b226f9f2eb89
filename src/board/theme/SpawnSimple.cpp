/*
 * Centers the item and calls back before returning, without a tween.
 */
#include "board/theme/SpawnSimple.h"

#include "platform/Transform.h"

void SpawnSimple::Spawn(Transform& aItem, Callback aDone) const
{
    aItem.SetLocalPosition(Vector3(0, 0, 0));
    if (aDone) aDone();
}
