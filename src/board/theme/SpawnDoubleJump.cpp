/*
 * Reuses the base class's jump and starts a second, smaller hop from its landing callback, so the
 * caller hears only after both.
 */
#include "board/theme/SpawnDoubleJump.h"

#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

void SpawnDoubleJump::DeclareFields(Fields& aFields)
{
    // The base fields are still needed, since Jump reads them.
    SpawnJump::DeclareFields(aFields);
    aFields.Authored("duration2", duration2).Authored("jumpHeight2", jumpHeight2).Authored("secondJumpEase", secondJumpEase);
}

void SpawnDoubleJump::Spawn(Transform& aItem, Callback aDone) const
{
    // The callback runs later, so it holds a Ref it can test, and copies of the fields instead of
    // this object.
    Ref<Transform> item(aItem);
    const float half = duration2 * 0.5f;
    const Vector3 hop(0, jumpHeight2, 0);
    const Ease ease = secondJumpEase;
    Jump(aItem, [item, half, hop, ease, done = std::move(aDone)] {
        Transform* t = item.Get();
        if (!t) {
            if (done) done();
            return;
        }
        DOBlendableLocalMoveBy(*t, hop, half)
            .SetLoops(2, LoopType::Yoyo)
            .SetEase(ease)
            .SetCompleteIfTargetDestroyed()
            .OnComplete([done] {
                if (done) done();
            });
    });
}
