/*
 * Answers the questions the game asks of a chain: which record a level has, what the next purchase
 * costs, how a container charges and cools down, and what it spawns. Levels count from 1, while
 * prices and purchase counters use zero-based indexes, so the two must not be mixed. A price
 * combines the item list picked by PriceItems with the counter at the same index, and
 * IncreaseSpawnCount raises that counter and saves it. Charges, cooldowns and random picks are
 * left to caster objects, which may be null.
 */
#include "board/ItemChain.h"

#include <cmath>
#include <deque>
#include <map>

#include "platform/Log.h"
#include "platform/Mathf.h"
#include "util/MoneyMath.h"
#include "platform/Text.h"

namespace {
// The title and description getters return references, so their fallback must outlive the call; a
// temporary string would dangle.
const std::string EMPTY;
}

void ChainSpawnChance::DeclareFields(Fields& aFields)
{
    aFields.Authored("spawnChance", spawnChance, FieldRange::Percent()).Authored("chain", chain);
}

void ItemChain::DeclareFields(Fields& aFields)
{
    aFields.Required("id", id)
        .Required("_title", _title)
        .Authored("mergeEffectTemplate", mergeEffectTemplate)
        .Authored("isContainer", isContainer)
        .Authored("activateLevel", activateLevel, FieldRange::AtLeast(1))
        .Authored("spawnChains", spawnChains)
        .Authored("chainChanceCaster", chainChanceCaster)
        .Authored("levelChanceCaster", levelChanceCaster)
        .Authored("initialChargeCount", initialChargeCount, FieldRange::AtLeast(0))
        .Authored("chargeCountCaster", chargeCountCaster)
        .Authored("initialCooldown", initialCooldown, FieldRange::AtLeast(0))
        .Authored("cooldownCaster", cooldownCaster)
        .Required("items", items)
        .Saved("spawnCount", _spawnCount);
}

void ItemChain::Validate(ContentCheck& aCheck) const
{
    // A chain without levels can neither lie on the board nor price a purchase; only a pure spawner (the
    // shop's) borrows both from its first spawn chain.
    if (items.empty() && spawnChains.empty()) aCheck.Error("/items", "a chain needs at least one level, unless it spawns other chains");
    for (std::size_t i = 0; i < spawnChains.size(); ++i) {
        const ItemChain* spawned = spawnChains[i];
        // A null entry is reported and the loop goes on, so one pass lists every bad spawn chain.
        if (!spawned) aCheck.Error(Format("/spawnChains/{0}", i), "no chain given");
        else if (spawned->items.empty()) aCheck.Error(Format("/spawnChains/{0}", i), Format("the chain \"{0}\" has no levels to spawn", spawned->name()));
    }
    // A chain that spawns itself, directly or through others, fills the board with containers of itself.
    // Breadth first and without recursion: content may hold any number of chains.
    std::map<const ItemChain*, const ItemChain*> cameFrom;
    std::deque<const ItemChain*> queue;
    auto visit = [&](const ItemChain* aNext, const ItemChain* aFrom) {
        // The insertion succeeds once per chain, so a chain reached by two routes is queued once
        // and a loop among other chains still ends. Null entries, already reported above, are
        // skipped.
        if (aNext && cameFrom.emplace(aNext, aFrom).second) queue.push_back(aNext);
    };
    for (const ItemChain* c : spawnChains) visit(c, this);
    while (!queue.empty()) {
        const ItemChain* current = queue.front();
        queue.pop_front();
        // This chain is not in the map at the start, so taking it from the queue means some route
        // led back to it.
        if (current == this) {
            std::vector<std::string> names{name()};
            // Walks the predecessors from the end of the loop to its start. If A spawns B, B
            // spawns C and C spawns A, names becomes A, C, B, A, and reading it in reverse gives
            // "A -> B -> C -> A". A chain that spawns itself skips this loop and gives "A -> A".
            for (const ItemChain* c = cameFrom[this]; c != this; c = cameFrom[c]) names.push_back(c->name());
            names.push_back(name());
            std::string path;
            for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : " -> ") + *it;
            aCheck.Error("/spawnChains", "spawning leads back to this chain (" + path + ")");
            return;
        }
        for (const ItemChain* c : current->spawnChains) visit(c, current);
    }
}

// The pointer refers into items, so it holds only as long as that vector is not resized or
// replaced.
const ItemData* ItemChain::GetItemData(int aLevel) const
{
    if (aLevel < 1 || aLevel > levelCount()) return nullptr;
    return &items[static_cast<std::size_t>(aLevel - 1)];
}

const std::string& ItemChain::GetItemTitle(int aLevel) const
{
    const ItemData* data = GetItemData(aLevel);
    return data ? data->title() : EMPTY;
}

const std::string& ItemChain::GetItemDescription(int aLevel) const
{
    const ItemData* data = GetItemData(aLevel);
    return data ? data->description() : EMPTY;
}

int ItemChain::GetSpawnCount(int aIndex)
{
    if (aIndex < 0) return 0;
    const auto index = static_cast<std::size_t>(aIndex);
    // With two counters stored, asking for index 4 grows the vector to five, the new ones at zero.
    // This is why a plain read is not const.
    if (_spawnCount.size() <= index) _spawnCount.resize(index + 1, 0);
    return _spawnCount[index];
}

void ItemChain::IncreaseSpawnCount(int aIndex)
{
    if (aIndex < 0) {
        Log::Error(Format("IncreaseSpawnCount: no item index {0} in chain {1}", aIndex, id));
        return;
    }
    // Called only for its side effect: it grows the vector so that the indexing below stays in
    // range.
    GetSpawnCount(aIndex);
    int& count = _spawnCount[static_cast<std::size_t>(aIndex)];
    // Past this many purchases the price is already saturated; the counter must not wrap back to cheap.
    count = MoneyMath::Add(count, 1);
    Save();
}

// Only the first spawn chain sets prices, even when there are several. A null first entry gives
// null rather than falling back to this chain's own items.
const std::vector<ItemData>* ItemChain::PriceItems() const
{
    if (!spawnChains.empty()) return spawnChains[0] ? &spawnChains[0]->items : nullptr;
    return &items;
}

bool ItemChain::HasPrice(int aSpawnItemIndex) const
{
    const std::vector<ItemData>* priced = PriceItems();
    return priced && aSpawnItemIndex >= 0 && static_cast<std::size_t>(aSpawnItemIndex) < priced->size();
}

int ItemChain::GetPrice(int aSpawnItemIndex)
{
    if (!HasPrice(aSpawnItemIndex)) {
        Log::Error(Format("GetPrice: no item index {0} to price in chain {1}", aSpawnItemIndex, id));
        return 0;
    }
    // HasPrice has already ruled out a null list and an index out of range.
    const int base = (*PriceItems())[static_cast<std::size_t>(aSpawnItemIndex)].generatePrice;
    // With a base of 100, no purchases give a factor of 1 and a price of 100; two purchases give
    // 1.2544 and a price of 125.
    const float growth = std::pow(PRICE_GROWTH, static_cast<float>(GetSpawnCount(aSpawnItemIndex)));
    return Mathf::RoundToInt(growth * static_cast<float>(base));
}

int ItemChain::GetContainerMinCharges(int aItemLevel) const
{
    if (!chargeCountCaster) return -1;
    // The rule receives the distance from activateLevel, not the level itself: with activateLevel
    // 4, an item of level 6 passes 2, and one below level 4 passes a negative number.
    return chargeCountCaster->GetChargeCount(aItemLevel - activateLevel, initialChargeCount);
}

int ItemChain::GetCooldown(int aItemLevel) const
{
    if (!cooldownCaster) return -1;
    return cooldownCaster->GetCooldown(aItemLevel - activateLevel, initialCooldown);
}

std::optional<ItemLink> ItemChain::GetNextSpawnObject(int aSpawnerLevel)
{
    if (!chainChanceCaster || !levelChanceCaster) return std::nullopt;
    // The chain is drawn before the level, and a failed chain draw returns before the level rule
    // is asked.
    ItemChain* chain = chainChanceCaster->GetChain(spawnChains);
    if (!chain) {
        Log::Error("GetNextSpawnObject: can't get next chain");
        return std::nullopt;
    }
    // The level rule is asked, and draws, although the spawned item keeps the spawner's level.
    std::vector<int> levels;
    // With activateLevel 4, a spawner of level 6 offers levels 1, 2 and 3; one of level 3 offers
    // an empty list.
    for (int level = 1; level <= aSpawnerLevel - activateLevel + 1; ++level) levels.push_back(level);
    levelChanceCaster->GetLevel(levels);
    // The picked chain may be shorter than the spawner's: a level 6 spawner gets nothing from a
    // chain of five levels.
    if (!chain->GetItemData(aSpawnerLevel)) {
        Log::Error(Format("GetNextSpawnObject: chain {0} has no level {1}", chain->id, aSpawnerLevel));
        return std::nullopt;
    }
    return ItemLink(chain, aSpawnerLevel);
}
