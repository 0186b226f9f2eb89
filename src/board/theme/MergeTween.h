#pragma once
// The merged objects shrink into the cell's middle while the new item pops up out of nothing.
#include "board/theme/IMergeAnimation.h"
#include "platform/tween/Easing.h"

class MergeTween final : public IMergeAnimation {
public:
    void DeclareFields(Fields& aFields) override;
    // aDone runs at once, so whoever hears of the merge finds the new item in the cell.
    void Merge(const MergeResult& aResult, Transform& aItem1, Transform& aItem2, Transform& aNewItem,
               Callback aDone) const override;

    float duration = 0.2f;
    Ease easeMerged = Ease::InBack;
    Ease easeSpawned = Ease::OutBack;
};
