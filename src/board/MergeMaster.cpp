#include "board/MergeMaster.h"

#include "board/ICanAccept.h"
#include "board/Item.h"
#include "platform/SceneObject.h"

void MergeMaster::Awake() { MasterSingleton<MergeMaster>::Awake(); }


std::vector<ICanAccept*> MergeMaster::CurrentHandlers() const
{
    // Read at every drop: handlers may be added or removed while the scene runs, and a destroyed one is
    // already skipped by the look-up.
    std::vector<ICanAccept*> handlers;
    GetComponents<ICanAccept>(handlers);
    return handlers;
}

bool MergeMaster::CanAccept(SceneObject* aObjectUnderItem, Item& aItem)
{
    if (!aObjectUnderItem || aObjectUnderItem->IsDestroyed()) return false;
    Ref<Item> item(aItem);
    for (ICanAccept* handler : CurrentHandlers()) {
        if (!item) return false;
        if (handler->CanAccept(aObjectUnderItem, item.Get())) return true;
    }
    return false;
}
