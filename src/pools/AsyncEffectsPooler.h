#pragma once
// A smaller pool for particle effects on the shared pool ground. It has no container of its own and no
// group operations: its entries are filed by code that owns it.
#include <stdexcept>
#include <string>
#include <vector>

#include "pools/PoolerBase.h"

// What the effects pool's group operations raise.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class AsyncEffectsPooler : public PoolerBase {
public:
    void Init() override {}
    void AddToPool(const std::string& aGroupName, std::vector<PoolWeightSettings> aPoolData) override;
    void RemoveFromPool(const std::string& aGroupName) override;

    void PlayEffect(const AssetReference& aEffectReference, Vector3 aPosition);
    void PlayEffect(const AssetReference& aEffectReference, Vector3 aPosition, Vector3 aRotation);
    // None when no entry knows the effect.
    Task<IPoolObject*> PlayEffectAsync(AssetReference aEffectReference, Vector3 aPosition, Vector3 aRotation);

    void ReturnToThePool(IPoolObject& aPoolObject);

private:
    Task<IPoolObject*> SpawnAsync(std::string aGuid, Ref<Transform> aParent, Vector3 aPosition, Vector3 aRotation);
};
