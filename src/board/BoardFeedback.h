#pragma once
// The motion of board items, as the active visual theme has it: the return to a cell, the merge, the spawn,
// the tap, the hint, the unlock and the selection frame. A theme without an accent (tap, hint, unlock,
// selection) plays nothing; a missing return, merge or spawn still lands the item where it belongs at once,
// so the board never waits on an animation that is not there.
#include <functional>

#include "board/AnimationName.h"
#include "board/MergeResult.h"
#include "platform/Vector3.h"

class Item;
class Transform;

class BoardFeedback {
public:
    using Callback = std::function<void()>;

    // Moves the item to aLocalTarget in its parent, then aDone.
    static void Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone);
    // The merged objects go away (destroyed by the animation); the new item arrives. aDone runs at once, so
    // whoever listens to the merge sees the new item in the cell.
    static void Merge(const MergeResult& aResult, Transform& aItem1, Transform& aItem2, Transform& aNewItem, Callback aDone);
    // From wherever the item stands into the middle of its cell, then aDone.
    static void Spawn(Transform& aItem, Callback aDone);
    // The item goes to the middle of its cell and is dropped there (back to its own order, its cell selected).
    static void ReturnAndDrop(Item& aItem);
    static void Select(Transform& aItem);
    static void Unlock(Transform& aItem);
    static void Highlight(Transform& aItem);
    // The selection frame arriving on a cell.
    static void Selection(Transform& aFrame);

private:
    static void Accent(AnimationName aName, Transform& aTarget);
};
