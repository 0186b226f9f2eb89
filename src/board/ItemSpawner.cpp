/*
 * Builds a board item in three stages: check the link, find the library's template, then
 * instantiate and initialise it. Each failed stage logs its own error and returns null, so callers
 * must test the result.
 */
#include "board/ItemSpawner.h"

#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/ItemLibrary.h"
#include "core/Settings.h"
#include "platform/Instantiate.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/Text.h"

Item* ItemSpawner::Create(SceneObject& aParent, const ItemLink& aLink, ItemState aState)
{
    // Checked before anything is instantiated, so a bad link leaves no object under the parent.
    if (!aLink.chain || !aLink.chain->GetItemData(aLink.level)) {
        Log::Error(Format("ItemSpawner: no level {0} in chain {1}", aLink.level, aLink.chain ? aLink.chain->id : std::string("(none)")));
        return nullptr;
    }
    const ItemLibrary* library = Settings::GetReference<ItemLibrary>();
    const SceneObject* prototype = library ? library->itemTemplate().Prototype() : nullptr;
    if (!prototype) {
        Log::Error("ItemSpawner: the item library has no item template");
        return nullptr;
    }
    SceneObject& made = Instantiate(*prototype, &aParent);
    Item* item = made.GetComponent<Item>();
    if (!item) {
        Log::Error("ItemSpawner: the item template has no Item");
        // The copy already hangs under the parent and would stay there without an Item.
        Destroy(made);
        return nullptr;
    }
    made.transform().SetLocalPosition(Vector3(0, 0, 0));
    item->Init(aLink, aState, true, true);
    return item;
}
