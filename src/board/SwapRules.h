#pragma once
// What both swap handlers share: which target they may move, and how one item goes into another cell.
class Cell;
class Item;
class SceneObject;

class SwapRules {
public:
    // The item under the pointer when it is another active item, not equal to the dragged one, that cannot
    // merge with it.
    static Item* SwapTarget(SceneObject* aObjectUnderItem, Item* aItem);
    // Re-parents keeping the world place, then flies the item into the cell and drops it there.
    static void MoveInto(Item& aItem, Cell& aCell);
};
