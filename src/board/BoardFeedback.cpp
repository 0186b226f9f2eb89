/*
 * Plays item motion through whatever animation the active theme supplies. Return, Merge and Spawn
 * ask ThemeAnimation for the theme's version and otherwise use a built-in simple one, handing
 * aDone to whichever runs. The four accents go through Accent, which has no fallback and passes no
 * callback.
 */
#include "board/BoardFeedback.h"

#include "board/Item.h"
#include "board/VisualTheme.h"
#include "board/theme/IMergeAnimation.h"
#include "board/theme/IReturnAnimation.h"
#include "board/theme/ISelectAnimation.h"
#include "board/theme/ISpawnAnimation.h"
#include "board/theme/MergeSimple.h"
#include "board/theme/ReturnSimple.h"
#include "board/theme/SpawnSimple.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace {
template <class T>
const T* ThemeAnimation(AnimationName aName)
{
    // The theme is looked up on each call, so a change of theme shows with the next motion.
    // Without an active theme the answer is null, which callers treat like a missing animation.
    const VisualTheme* theme = VisualTheme::Active();
    return theme ? theme->GetActiveAnimation<T>(aName) : nullptr;
}
} // namespace

void BoardFeedback::Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone)
{
    if (const auto* animation = ThemeAnimation<IReturnAnimation>(AnimationName::Return)) {
        animation->Return(aItem, aLocalTarget, std::move(aDone));
        // aDone has been moved from by now; going on to the fallback would start a second motion
        // with a moved-from callback.
        return;
    }
    ReturnSimple().Return(aItem, aLocalTarget, std::move(aDone));
}

void BoardFeedback::Merge(const MergeResult& aResult, Transform& aItem1, Transform& aItem2, Transform& aNewItem,
                          Callback aDone)
{
    if (const auto* animation = ThemeAnimation<IMergeAnimation>(AnimationName::Merge)) {
        animation->Merge(aResult, aItem1, aItem2, aNewItem, std::move(aDone));
        return;
    }
    MergeSimple().Merge(aResult, aItem1, aItem2, aNewItem, std::move(aDone));
}

void BoardFeedback::Spawn(Transform& aItem, Callback aDone)
{
    if (const auto* animation = ThemeAnimation<ISpawnAnimation>(AnimationName::Spawn)) {
        animation->Spawn(aItem, std::move(aDone));
        return;
    }
    SpawnSimple().Spawn(aItem, std::move(aDone));
}

void BoardFeedback::ReturnAndDrop(Item& aItem)
{
    // The motion may outlast the item, so the callback holds a Ref and skips the drop when Get
    // returns null.
    Ref<Item> item(aItem);
    Return(aItem.transform(), Vector3(0, 0, 0), [item] {
        if (Item* i = item.Get()) i->CallEventDrop();
    });
}

void BoardFeedback::Accent(AnimationName aName, Transform& aTarget)
{
    // Stopping means finishing: a spawn or a return cut short would leave the item off its cell and never
    // give it back its order.
    DOKill(aTarget, true);
    if (const auto* animation = ThemeAnimation<ISelectAnimation>(aName)) animation->Select(aTarget, nullptr);
}

void BoardFeedback::Select(Transform& aItem) { Accent(AnimationName::Select, aItem); }

void BoardFeedback::Unlock(Transform& aItem) { Accent(AnimationName::Unlock, aItem); }

void BoardFeedback::Highlight(Transform& aItem) { Accent(AnimationName::Highlight, aItem); }

void BoardFeedback::Selection(Transform& aFrame) { Accent(AnimationName::Selection, aFrame); }
