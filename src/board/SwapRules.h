#pragma once
// What both swap handlers share: which target they may move, and how one item goes into another cell.
class Cell;
class Item;
class SceneObject;

class SwapRules {
public:
    // The item under the pointer when it is another active item that cannot merge with the dragged one.
    static Item* SwapTarget(SceneObject* aObjectUnderItem, Item* aItem);
    // Re-parents keeping the world place, then flies the item into the cell and drops it there.
    static void MoveInto(Item& aItem, Cell& aCell);
};
