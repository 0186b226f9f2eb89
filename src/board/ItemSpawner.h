#pragma once
// Makes board items from the library's item template.
#include "board/ItemLink.h"
#include "board/ItemState.h"

class Item;
class SceneObject;

class ItemSpawner {
public:
    // A new item under aParent at its local origin, initialised with the link and state (can be trashed and
    // sold); null, with an error in the log, when the template is missing or the link names no level.
    static Item* Create(SceneObject& aParent, const ItemLink& aLink, ItemState aState);
};
