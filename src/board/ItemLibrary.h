#pragma once
// Every item chain of the game, found by id, and the merge rule: two equal items become one item of the
// next level of their chain, the top level merges into nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/ItemChain.h"
#include "board/ItemLink.h"
#include "board/MergeResult.h"
#include "platform/DataAsset.h"
#include "platform/Resources.h"

class ItemLibrary final : public DataAsset {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("_itemTemplate", _itemTemplate)
            .Authored("mergeSoundName", mergeSoundName)
            .Required("chains", chains);
    }
    // Chain ids are unique: they are part of item ids and save keys.
    void Validate(ContentCheck& aCheck) const override;

    // The first chain with this id, or null.
    ItemChain* GetChain(std::string_view aId) const;
    // The library's chain of an item (by its chain's id); null and an error in the log when there is none.
    ItemChain* GetChain(const ItemLink& aItem) const;
    // Equal items give the next level of aItem1's chain and that chain's merge effect; anything else, and
    // two top-level items, give an invalid result.
    MergeResult GetMergeResult(const ItemLink& aItem1, const ItemLink& aItem2) const;
    // (chain, level + 1) below the chain's top level; nothing at the top or for a level outside the chain.
    static std::optional<ItemLink> GetNextLevel(const ItemLink& aItem);

    const AssetReference& itemTemplate() const { return _itemTemplate; }

    AssetReference _itemTemplate;
    std::string mergeSoundName;
    std::vector<ItemChain*> chains;
};
