#include "board/MergeMaster.h"

#include "board/ICanAccept.h"
#include "board/Item.h"
#include "platform/SceneObject.h"

void MergeMaster::Awake() { MasterSingleton<MergeMaster>::Awake(); }


void MergeMaster::CollectHandlers(std::vector<ICanAccept*>& aOut) const
{
    // Read at every drop: handlers may be added or removed while the scene runs, and a destroyed one is
    // already skipped by the look-up.
    aOut.clear();
    GetComponents<ICanAccept>(aOut);
}

bool MergeMaster::CanAccept(SceneObject* aObjectUnderItem, Item& aItem)
{
    if (!aObjectUnderItem || aObjectUnderItem->IsDestroyed()) return false;
    Ref<Item> item(aItem);
    std::vector<ICanAccept*> nested;
    std::vector<ICanAccept*>& handlers = _dropping ? nested : _handlers;
    CollectHandlers(handlers);
    const bool outer = !_dropping;
    _dropping = true;
    bool accepted = false;
    for (ICanAccept* handler : handlers) {
        if (!item) break;
        if (handler->CanAccept(aObjectUnderItem, item.Get())) {
            accepted = true;
            break;
        }
    }
    if (outer) _dropping = false;
    return accepted;
}
