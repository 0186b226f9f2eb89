/*
 * Destroys both merged objects, starts the effect and calls aDone before returning, so the merge
 * takes no time of its own.
 */
#include "board/theme/MergeSimple.h"

#include "board/theme/MergeEffect.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

void MergeSimple::Merge(const MergeResult& aResult, Transform& aItem1, Transform& aItem2, Transform& aNewItem,
                        Callback aDone) const
{
    Destroy(&aItem1.gameObject());
    Destroy(&aItem2.gameObject());
    MergeEffect::Play(aResult, aNewItem);
    if (aDone) aDone();
}
