#pragma once
// A chain of item levels (items[level − 1] is level `level`), the rules of its containers, and how many items
// of each level were bought so far: each purchase at a level makes the next one 12 % dearer. The purchase
// counters are saved under the asset's name + "_spawnCount".
#include <optional>
#include <string>
#include <vector>

#include "board/Caster.h"
#include "board/ItemData.h"
#include "board/ItemLink.h"
#include "persistence/SaveableScriptable.h"
#include "platform/Resources.h"

// Carried by content for the editor; the game does not read it.
struct ChainSpawnChance {
    int spawnChance = 0;
    ItemChain* chain = nullptr;

    void DeclareFields(Fields& aFields);
};

class ItemChain final : public SaveableScriptable {
public:
    static constexpr float PRICE_GROWTH = 1.12f;

    void DeclareFields(Fields& aFields) override;
    // Levels where they are needed, and no spawning that leads back to this chain.
    void Validate(ContentCheck& aCheck) const override;

    const std::string& title() const { return _title; }
    // Empty for a level the chain does not have.
    const std::string& GetItemTitle(int aLevel) const;
    const std::string& GetItemDescription(int aLevel) const;
    // The level's record, or null for a level the chain does not have.
    const ItemData* GetItemData(int aLevel) const;
    int levelCount() const { return static_cast<int>(items.size()); }

    // Grows the counters with zeros up to aIndex first; a negative index reads 0 and grows nothing.
    int GetSpawnCount(int aIndex);
    // Counts one purchase at aIndex and saves the counters.
    void IncreaseSpawnCount(int aIndex);
    const std::vector<int>& spawnCounts() const { return _spawnCount; }

    // round(1.12 ^ purchases at aSpawnItemIndex × base price), saturated at the int range. The base is the
    // first spawn chain's item at that index when there are spawn chains, else this chain's own. An index
    // without an item has no price: 0, and an error in the log.
    int GetPrice(int aSpawnItemIndex);
    // Whether GetPrice(aSpawnItemIndex) names an item.
    bool HasPrice(int aSpawnItemIndex) const;

    // The charge rule's answer for an item of this level, or -1 without a charge rule.
    int GetContainerMinCharges(int aItemLevel) const;
    // Seconds; -1 without a cooldown rule.
    int GetCooldown(int aItemLevel) const;
    // What a container of this chain at aSpawnerLevel spawns: a spawn chain's item of the spawner's own level.
    // Nothing without both rules, when no chain can be picked, or when the picked chain has no such level.
    std::optional<ItemLink> GetNextSpawnObject(int aSpawnerLevel);

    std::string id;
    std::string _title;
    AssetReference mergeEffectTemplate;
    bool isContainer = false;
    int activateLevel = 4;
    std::vector<ItemChain*> spawnChains;
    IChainChance* chainChanceCaster = nullptr;
    IItemLevelChance* levelChanceCaster = nullptr;
    int initialChargeCount = 0;
    IContainerCharge* chargeCountCaster = nullptr;
    int initialCooldown = 0;
    IContainerCooldown* cooldownCaster = nullptr;
    std::vector<ItemData> items;

private:
    const std::vector<ItemData>* PriceItems() const;

    std::vector<int> _spawnCount;
};
