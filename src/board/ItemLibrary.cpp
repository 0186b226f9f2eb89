/*
 * Looks up chains by id and works out what merging two items yields. A merge needs two equal links
 * and takes the next level from the link's own chain, without searching the library.
 */
#include "board/ItemLibrary.h"

#include <map>

#include "board/ItemExtensions.h"
#include "platform/Log.h"
#include "platform/Text.h"

void ItemLibrary::Validate(ContentCheck& aCheck) const
{
    std::map<std::string, std::size_t, std::less<>> firstIndex;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (!chains[i]) {
            aCheck.Error(Format("/chains/{0}", i), "no chain given");
            continue;
        }
        // On a repeated id emplace keeps the first entry, so each later duplicate is reported
        // against the first chain that has the id. GetChain returns that same first chain.
        const auto [at, fresh] = firstIndex.emplace(chains[i]->id, i);
        if (!fresh)
            aCheck.Error(Format("/chains/{0}", i), Format("the chain id \"{0}\" of {1} is already the id of {2} (/chains/{3})",
                                                          chains[i]->id, chains[i]->name(), chains[at->second]->name(), at->second));
    }
}

ItemChain* ItemLibrary::GetChain(std::string_view aId) const
{
    for (ItemChain* chain : chains)
        if (chain && chain->id == aId) return chain;
    return nullptr;
}

ItemChain* ItemLibrary::GetChain(const ItemLink& aItem) const
{
    // The search goes by id, so the result may be a different object from the chain in the link.
    const std::string id = aItem.chain ? aItem.chain->id : std::string();
    ItemChain* chain = aItem.chain ? GetChain(id) : nullptr;
    if (!chain)
        Log::Error(Format("Can't find chain with item with chain id = {0} and index = {1}", id, aItem.level));
    return chain;
}

std::optional<ItemLink> ItemLibrary::GetNextLevel(const ItemLink& aItem)
{
    if (!aItem.chain) return std::nullopt;
    // In a chain of five levels, level 4 leads to 5 and level 5 to nothing. Level 0 is let through
    // and leads to level 1.
    if (aItem.level < 0 || aItem.level >= aItem.chain->levelCount()) return std::nullopt;
    return ItemLink(aItem.chain, aItem.level + 1);
}

MergeResult ItemLibrary::GetMergeResult(const ItemLink& aItem1, const ItemLink& aItem2) const
{
    MergeResult result;
    if (!ItemExtensions::Compare(aItem1, aItem2)) return result;
    result.Add(GetNextLevel(aItem1));
    // Compare has already required both chains, so the pointer is not null here. The effect is set
    // even when the items are at the top level and there is no next one.
    result.mergeEffectTemplate = aItem1.chain->mergeEffectTemplate;
    return result;
}
