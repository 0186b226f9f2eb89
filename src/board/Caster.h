#pragma once
// The small rule assets of the catalogue. A container chain names one rule of each kind; content names each
// rule's exact type, and a rule of the wrong kind in a slot is a load error (the slots are typed by kind).
#include <string>
#include <vector>

#include "platform/DataAsset.h"

class ItemChain;

class Caster : public DataAsset {};

// A fixed description for whoever edits content.
class ICasterInfo {
public:
    virtual ~ICasterInfo() = default;
    virtual std::string GetInfo() const = 0;
};

// Which of a container's spawn chains the next spawned item belongs to; null when none can be picked.
class IChainChance : public Caster {
public:
    virtual ItemChain* GetChain(const std::vector<ItemChain*>& aChains) const = 0;
};

// One of the given levels.
class IItemLevelChance : public Caster {
public:
    virtual int GetLevel(const std::vector<int>& aLevels) const = 0;
};

class IContainerCharge : public Caster {
public:
    virtual int GetChargeCount(int aContainerLevel, int aInitialValue) const = 0;
};

// Seconds.
class IContainerCooldown : public Caster {
public:
    virtual int GetCooldown(int aContainerLevel, int aInitialValue) const = 0;
};
