#pragma once
// What a merge looks like: the two merged objects go away, the new item arrives, the chain's effect plays.
#include <functional>

#include "board/MergeResult.h"
#include "platform/DataAsset.h"

class Transform;

class IMergeAnimation : public DataAsset {
public:
    using Callback = std::function<void()>;
    // The merged objects' scene objects are destroyed by the animation; aDone tells the board the merge landed.
    virtual void Merge(const MergeResult& aResult, Transform& aItem1, Transform& aItem2, Transform& aNewItem,
                       Callback aDone) const = 0;
};
