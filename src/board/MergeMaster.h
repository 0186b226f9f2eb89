#pragma once
// Decides what a drop means: asks the drop handlers on its own object in their order, and the first that
// accepts acts. Also relays spawn requests (container taps, purchases) to the spawn handler.
#include <vector>

#include "core/MasterSingleton.h"
#include "platform/Event.h"

class ICanAccept;
class Item;
class SceneObject;

class MergeMaster final : public MasterSingleton<MergeMaster> {
public:
    void Awake() override;

    bool CanAccept(SceneObject* aObjectUnderItem, Item& aItem);
    void CallEventSpawn(Item& aSpawner) { EventSpawn.Invoke(aSpawner); }

    OwnedEvent<MergeMaster, Item&> EventSpawn;

private:
    void CollectHandlers(std::vector<ICanAccept*>& aOut) const;

    // Reused at every drop; a drop made from inside a handler gets a list of its own.
    std::vector<ICanAccept*> _handlers;
    bool _dropping = false;
};
