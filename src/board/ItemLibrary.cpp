#include "board/ItemLibrary.h"

#include "board/ItemExtensions.h"
#include "platform/Log.h"
#include "util/Text.h"

ItemChain* ItemLibrary::GetChain(std::string_view aId) const
{
    for (ItemChain* chain : chains)
        if (chain && chain->id == aId) return chain;
    return nullptr;
}

ItemChain* ItemLibrary::GetChain(const ItemLink& aItem) const
{
    const std::string id = aItem.chain ? aItem.chain->id : std::string();
    ItemChain* chain = aItem.chain ? GetChain(id) : nullptr;
    if (!chain)
        Log::Error(Format("Can't find chain with item with chain id = {0} and index = {1}", id, aItem.level));
    return chain;
}

std::optional<ItemLink> ItemLibrary::GetNextLevel(const ItemLink& aItem)
{
    if (!aItem.chain) return std::nullopt;
    if (aItem.level < 0 || aItem.level >= aItem.chain->levelCount()) return std::nullopt;
    return ItemLink(aItem.chain, aItem.level + 1);
}

MergeResult ItemLibrary::GetMergeResult(const ItemLink& aItem1, const ItemLink& aItem2) const
{
    MergeResult result;
    if (!ItemExtensions::Compare(aItem1, aItem2)) return result;
    result.Add(GetNextLevel(aItem1));
    result.mergeEffectTemplate = aItem1.chain->mergeEffectTemplate;
    return result;
}
