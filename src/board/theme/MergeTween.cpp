/*
 * Animates a merge with tweens that outlast the call. Each merged object is destroyed when its own
 * shrink completes, while the effect and aDone are triggered before Merge returns.
 */
#include "board/theme/MergeTween.h"

#include <vector>

#include "board/theme/MergeEffect.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphic.h"

void MergeTween::DeclareFields(Fields& aFields)
{
    aFields.Authored("duration", duration).Authored("easeMerged", easeMerged).Authored("easeSpawned", easeSpawned);
}

void MergeTween::Merge(const MergeResult& aResult, Transform& aItem1, Transform& aItem2, Transform& aNewItem,
                       Callback aDone) const
{
    aNewItem.SetLocalScale(Vector3(0, 0, 0));
    DOScale(aNewItem, Vector3(1, 1, 1), duration).SetEase(easeSpawned);
    // The moves below end at local zero, so both objects need the same parent to meet; keeping the
    // world place avoids a jump.
    aItem2.SetParent(aItem1.parent(), true);
    for (Transform* merged : {&aItem1, &aItem2}) {
        // While they shrink they are only pictures: a tap or a drop on the cell belongs to the new item.
        std::vector<Graphic*> graphics;
        merged->gameObject().GetComponentsInChildren(graphics, true);
        for (Graphic* graphic : graphics) graphic->raycastTarget = false;
        // Earlier tweens must stop before the new ones start: a kill placed after them would also
        // end the shrink whose completion destroys the object.
        DOKill(*merged);
        DOLocalMove(*merged, Vector3(0, 0, 0), duration).SetEase(easeMerged);
        Ref<SceneObject> object(merged->gameObject());
        DOScale(*merged, Vector3(0, 0, 0), duration).SetEase(easeMerged).OnComplete([object] {
            if (SceneObject* o = object.Get()) Destroy(o);
        });
    }
    MergeEffect::Play(aResult, aNewItem);
    if (aDone) aDone();
}
