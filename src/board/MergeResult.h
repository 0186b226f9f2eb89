#pragma once
// The answer to "what do these two items merge into": the new items and the effect played where they meet.
#include <optional>
#include <vector>

#include "board/ItemLink.h"
#include "platform/Resources.h"

struct MergeResult {
    AssetReference mergeEffectTemplate;
    std::vector<ItemLink> items;

    // A missing link, or one without a chain, is left out.
    void Add(const std::optional<ItemLink>& aLink)
    {
        if (aLink && aLink->chain) items.push_back(*aLink);
    }
    bool IsValid() const { return !items.empty(); }
};
