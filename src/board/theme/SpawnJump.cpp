/*
 * Splits the hop into three tweens started together, a swell, a lift and a glide to the cell's
 * middle, and joins their ends into one landing callback through a shared counter.
 */
#include "board/theme/SpawnJump.h"

#include <memory>

#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

void SpawnJump::DeclareFields(Fields& aFields)
{
    aFields.Authored("duration", duration)
        .Authored("scaleValue", scaleValue)
        .Authored("jumpHeight", jumpHeight)
        .Authored("scaleEase", scaleEase)
        .Authored("jumpEase", jumpEase)
        .Authored("moveEase", moveEase);
}

void SpawnJump::Spawn(Transform& aItem, Callback aDone) const { Jump(aItem, std::move(aDone)); }

void SpawnJump::Jump(Transform& aItem, Callback aLanded) const
{
    // Shared by the three completion callbacks, which keep it alive. The starting count must equal
    // the number of tweens below that use partDone, or the landing comes early or not at all.
    struct Landing {
        int left = 3;
        Callback landed;
    };
    auto landing = std::make_shared<Landing>();
    landing->landed = std::move(aLanded);
    auto partDone = [landing] {
        if (--landing->left == 0 && landing->landed) landing->landed();
    };
    // The yoyo tweens go out and back, so each pass gets half the time: 0.4 s of the default 0.8.
    const float half = duration * 0.5f;
    // The spawner waits for the landing to give the item back its order, so the landing comes even if the
    // item is destroyed on the way.
    DOBlendableScaleBy(aItem, Vector3(scaleValue, scaleValue, scaleValue), half)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(scaleEase)
        .SetCompleteIfTargetDestroyed()
        .OnComplete(partDone);
    DOBlendableLocalMoveBy(aItem, Vector3(0, jumpHeight, 0), half)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(jumpEase)
        .SetCompleteIfTargetDestroyed()
        .OnComplete(partDone);
    // The target is local zero, given as an offset: an item at (30, -80, 0) moves by (-30, 80, 0).
    DOBlendableLocalMoveBy(aItem, -aItem.localPosition(), duration)
        .SetEase(moveEase)
        .SetCompleteIfTargetDestroyed()
        .OnComplete(partDone);
}
