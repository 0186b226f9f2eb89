#pragma once
// The motion of board items: the return to a cell, the merge, the spawn and the tap. The visual theme's
// animations belong here; while the theme holds none, each action gets a short default tween (and one log
// line per missing animation) so the board still reads well.
#include <functional>

#include "board/AnimationName.h"
#include "board/MergeResult.h"
#include "platform/Vector3.h"

class Item;
class Transform;

class BoardFeedback {
public:
    using Callback = std::function<void()>;

    static constexpr float RETURN_DURATION = 0.2f;
    static constexpr float MERGE_DURATION = 0.2f;
    static constexpr float SPAWN_DURATION = 0.35f;
    static constexpr float SELECT_DURATION = 0.3f;
    static constexpr float SELECT_SCALE = 1.15f;

    // Moves the item to aLocalTarget in its parent, then aDone.
    static void Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone);
    // The merged objects shrink into the new item's place and are destroyed; the new item pops in. aDone runs
    // at once, so whoever listens to the merge sees the new item in the cell.
    static void Merge(const MergeResult& aResult, Transform& aItem1, Transform& aItem2, Transform& aNewItem, Callback aDone);
    // From wherever the item stands into the middle of its cell, then aDone.
    static void Spawn(Transform& aItem, Callback aDone);
    // The item flies to the middle of its cell and is dropped there (back to its own order, its cell selected).
    static void ReturnAndDrop(Item& aItem);
    // A short scale pulse.
    static void Select(Transform& aItem);
    // The pulse of an item leaving the locked state, and of the merge hint.
    static void Unlock(Transform& aItem);
    static void Highlight(Transform& aItem);
    // The selection frame arriving on a cell.
    static void Selection(Transform& aFrame);

private:
    static void NoteDefault(AnimationName aName);
};
