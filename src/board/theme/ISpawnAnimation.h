#pragma once
// How a newly spawned item travels from its spawner into the middle of its cell.
#include <functional>

#include "platform/DataAsset.h"

class Transform;

class ISpawnAnimation : public DataAsset {
public:
    using Callback = std::function<void()>;
    // aDone runs once the item stands in its cell, even when the item went away on the way.
    virtual void Spawn(Transform& aItem, Callback aDone) const = 0;
};
