#pragma once
// The merged objects vanish at once; the chain's burst plays where the new item stands.
#include "board/theme/IMergeAnimation.h"

class MergeSimple final : public IMergeAnimation {
public:
    void Merge(const MergeResult& aResult, Transform& aItem1, Transform& aItem2, Transform& aNewItem,
               Callback aDone) const override;
};
