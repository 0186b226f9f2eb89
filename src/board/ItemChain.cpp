#include "board/ItemChain.h"

#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/Mathf.h"
#include "util/Text.h"

namespace {
const std::string EMPTY;
}

void ChainSpawnChance::DeclareFields(Fields& aFields)
{
    aFields.Authored("spawnChance", spawnChance).Authored("chain", chain);
}

void ItemChain::DeclareFields(Fields& aFields)
{
    aFields.Required("id", id)
        .Required("_title", _title)
        .Authored("mergeEffectTemplate", mergeEffectTemplate)
        .Authored("isContainer", isContainer)
        .Authored("activateLevel", activateLevel)
        .Authored("spawnChains", spawnChains)
        .Authored("chainChanceCaster", chainChanceCaster)
        .Authored("levelChanceCaster", levelChanceCaster)
        .Authored("initialChargeCount", initialChargeCount)
        .Authored("chargeCountCaster", chargeCountCaster)
        .Authored("initialCooldown", initialCooldown)
        .Authored("cooldownCaster", cooldownCaster)
        .Required("items", items)
        .Saved("spawnCount", _spawnCount);
}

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
    if (_spawnCount.size() <= index) _spawnCount.resize(index + 1, 0);
    return _spawnCount[index];
}

void ItemChain::IncreaseSpawnCount(int aIndex)
{
    if (aIndex < 0) {
        Log::Error(Format("IncreaseSpawnCount: no item index {0} in chain {1}", aIndex, id));
        return;
    }
    GetSpawnCount(aIndex);
    int& count = _spawnCount[static_cast<std::size_t>(aIndex)];
    // Past this many purchases the price is already saturated; the counter must not wrap back to cheap.
    if (count < std::numeric_limits<int>::max()) ++count;
    Save();
}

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
    const int base = (*PriceItems())[static_cast<std::size_t>(aSpawnItemIndex)].generatePrice;
    const float growth = std::pow(PRICE_GROWTH, static_cast<float>(GetSpawnCount(aSpawnItemIndex)));
    return Mathf::RoundToInt(growth * static_cast<float>(base));
}

int ItemChain::GetContainerMinCharges(int aItemLevel) const
{
    if (!chargeCountCaster) return -1;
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
    ItemChain* chain = chainChanceCaster->GetChain(spawnChains);
    if (!chain) {
        Log::Error("GetNextSpawnObject: can't get next chain");
        return std::nullopt;
    }
    // The level rule is asked, and draws, although the spawned item keeps the spawner's level.
    std::vector<int> levels;
    for (int level = 1; level <= aSpawnerLevel - activateLevel + 1; ++level) levels.push_back(level);
    levelChanceCaster->GetLevel(levels);
    if (!chain->GetItemData(aSpawnerLevel)) {
        Log::Error(Format("GetNextSpawnObject: chain {0} has no level {1}", chain->id, aSpawnerLevel));
        return std::nullopt;
    }
    return ItemLink(chain, aSpawnerLevel);
}
