#pragma once
// How an item gets to a place in its parent: a drop on an empty cell, a swap, the way back after a drag.
#include <functional>

#include "platform/DataAsset.h"
#include "platform/Vector3.h"

class Transform;

class IReturnAnimation : public DataAsset {
public:
    using Callback = std::function<void()>;
    // aDone runs once the item is at aLocalTarget, even when the item went away on the way: the drop that
    // follows puts the item back to its own order.
    virtual void Return(Transform& aItem, Vector3 aLocalTarget, Callback aDone) const = 0;
};
