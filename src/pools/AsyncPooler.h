#pragma once
// The scene's object pool: makes objects from asset references and recycles them. A caller asks by asset
// reference and gets the object on a later frame, placed, activated and initialised; the object hands itself
// back when its use is over. Idle instances wait, inactive, under one container object.
#include <string>
#include <vector>

#include "platform/Quaternion.h"
#include "pools/PoolerBase.h"

class AsyncPooler final : public PoolerBase {
public:
    static constexpr const char* DEFAULT_POOL_GROUP_NAME = "default";

    void Init() override;
    // Makes the batch's instances ahead of time and files the batch under aGroupName once they exist.
    void AddToPool(const std::string& aGroupName, std::vector<PoolWeightSettings> aPoolData) override;
    void RemoveFromPool(const std::string& aGroupName) override;
    void OnDestroy() override;

    // At a world position (rotation as Euler degrees; zero keeps the rotation the object has). An idle
    // instance is handed over inside the call (the task is finished already); a new one on a later frame.
    Task<IPoolObject*> SpawnAsync(const AssetReference& aObjectReference, Vector3 aPosition);
    Task<IPoolObject*> SpawnAsync(const AssetReference& aObjectReference, Vector3 aPosition, Vector3 aRotation);
    // Attached to aTarget at a local offset.
    Task<IPoolObject*> SpawnAsync(const AssetReference& aObjectReference, Transform& aTarget, Vector3 aPosition);
    Task<IPoolObject*> SpawnAsync(const AssetReference& aObjectReference, Transform& aTarget, Vector3 aOffset,
                                  Quaternion aRotation);
    // The results in the order the spawns were started.
    Task<std::vector<IPoolObject*>> SpawnAsyncAll(AssetReference aObjectReference, Vector3 aPosition, int aCount);

    // Fire and forget: an error is only logged.
    void Spawn(const AssetReference& aObjectReference, Vector3 aPosition);
    void Spawn(const AssetReference& aObjectReference, Vector3 aPosition, Vector3 aDirection);
    void Spawn(const AssetReference& aObjectReference, Transform& aTarget, Vector3 aOffset);
    void Spawn(const AssetReference& aObjectReference, Transform& aTarget, Vector3 aOffset, Quaternion aRotation);

    // Called by pooled objects when their use is over.
    void ReturnToThePool(IPoolObject& aPoolObject);

private:
    Task<void> AddToPoolAsync(std::string aGroupName, std::vector<PoolWeightSettings> aPoolData);
    // False for a reference without a GUID; otherwise makes sure some group has an entry for it.
    bool EnsureEntry(const AssetReference& aObjectReference);
    // Takes the next idle instance of aGuid out of its queue (null when none is left). False when a live
    // instance without a pooled-object component came out: the spawn then gives none.
    bool TakeIdle(const std::string& aGuid, bool aWarnWithoutComponent, IPoolObject*& aTaken, SceneObject*& aObject);
    // Where a spawned instance goes: into the world, or under a target at an offset.
    struct Placement {
        bool attached = false;
        Ref<Transform> target;
        Vector3 position;  // the world position, or the offset under the target
        Vector3 euler;     // in the world: Euler degrees, zero keeps the rotation the object has
        Quaternion rotation = Quaternion::identity;  // under the target: the local rotation
    };
    // The one spawn path. An idle instance serves at once without a coroutine, so a steady stream of spawns
    // costs no heap allocation; only making a new instance waits.
    Task<IPoolObject*> SpawnPlaced(const AssetReference& aObjectReference, const Placement& aPlace);
    Task<IPoolObject*> SpawnNewAsync(AssetReference aSource, std::string aGuid, Placement aPlace);
    // Tells the instance it was spawned and places it; null when an attached one has lost its target.
    IPoolObject* FinishSpawn(IPoolObject& aSpawned, const std::string& aGuid, const Placement& aPlace);
};
