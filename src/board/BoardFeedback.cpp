#include "board/BoardFeedback.h"

#include <set>

#include "board/Item.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "util/Text.h"

namespace {
struct NotedState {
    std::set<int> noted;
};

const char* NameOf(AnimationName aName)
{
    const int i = static_cast<int>(aName);
    return i >= 0 && i < EnumNames<AnimationName>::count ? EnumNames<AnimationName>::names[i] : "?";
}
} // namespace

void BoardFeedback::NoteDefault(AnimationName aName)
{
    // Once per name: a missing animation would otherwise fill the log on every drag.
    auto& noted = Context::Get<NotedState>().noted;
    if (!noted.insert(static_cast<int>(aName)).second) return;
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    const bool hasTheme = settings && settings->activeVisualTheme;
    Log::Info(Format("No {0} animation in {1}; the board plays its default tween", NameOf(aName),
                     hasTheme ? "the active visual theme" : "the settings (no active visual theme)"));
}

void BoardFeedback::Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone)
{
    NoteDefault(AnimationName::Return);
    DOKill(aItem);
    auto tween = DOLocalMove(aItem, aLocalTarget, RETURN_DURATION).SetEase(Ease::OutBack);
    // The drop must arrive even if the item goes away mid-flight: it puts the item back to its own order.
    tween.SetCompleteIfTargetDestroyed();
    tween.OnComplete([done = std::move(aDone)] {
        if (done) done();
    });
}

void BoardFeedback::Merge(const MergeResult& /*aResult*/, Transform& aItem1, Transform& aItem2, Transform& aNewItem,
                          Callback aDone)
{
    NoteDefault(AnimationName::Merge);
    aNewItem.localScale = Vector3(0, 0, 0);
    DOScale(aNewItem, Vector3(1, 1, 1), MERGE_DURATION).SetEase(Ease::OutBack);
    aItem2.SetParent(aItem1.parent(), true);
    for (Transform* merged : {&aItem1, &aItem2}) {
        DOKill(*merged);
        DOLocalMove(*merged, Vector3(0, 0, 0), MERGE_DURATION).SetEase(Ease::InBack);
        Ref<SceneObject> object(merged->gameObject());
        DOScale(*merged, Vector3(0, 0, 0), MERGE_DURATION).SetEase(Ease::InBack).OnComplete([object] {
            if (SceneObject* o = object.Get()) Destroy(o);
        });
    }
    if (aDone) aDone();
}

void BoardFeedback::Spawn(Transform& aItem, Callback aDone)
{
    NoteDefault(AnimationName::Spawn);
    DOKill(aItem);
    aItem.localScale = Vector3(0.6f, 0.6f, 0.6f);
    DOScale(aItem, Vector3(1, 1, 1), SPAWN_DURATION).SetEase(Ease::OutBack);
    auto move = DOLocalJump(aItem, Vector3(0, 0, 0), 80.0f, 1, SPAWN_DURATION);
    move.SetCompleteIfTargetDestroyed();
    move.OnComplete([done = std::move(aDone)] {
        if (done) done();
    });
}

namespace {
void Pulse(Transform& aItem)
{
    const float s = BoardFeedback::SELECT_SCALE;
    aItem.localScale = Vector3(s, s, s);
    DOScale(aItem, Vector3(1, 1, 1), BoardFeedback::SELECT_DURATION).SetEase(Ease::OutBack);
}
} // namespace

void BoardFeedback::Select(Transform& aItem)
{
    NoteDefault(AnimationName::Select);
    Pulse(aItem);
}

void BoardFeedback::Unlock(Transform& aItem)
{
    NoteDefault(AnimationName::Unlock);
    Pulse(aItem);
}

void BoardFeedback::Selection(Transform& aFrame)
{
    NoteDefault(AnimationName::Selection);
    DOKill(aFrame);
    Pulse(aFrame);
}

void BoardFeedback::Highlight(Transform& aItem)
{
    NoteDefault(AnimationName::Highlight);
    DOKill(aItem);
    DOPunchScale(aItem, Vector3(0.15f, 0.15f, 0.15f), 0.6f, 6, 0.5f);
}

void BoardFeedback::ReturnAndDrop(Item& aItem)
{
    Ref<Item> item(aItem);
    Return(aItem.transform(), Vector3(0, 0, 0), [item] {
        if (Item* i = item.Get()) i->CallEventDrop();
    });
}
