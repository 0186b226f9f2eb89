/*
 * Plays effects by taking an idle instance from the entry for the asset's GUID, or by making a new
 * one when none is waiting. The play calls filter out references without a GUID or an entry,
 * SpawnAsync does the work, and ReturnToThePool puts an instance back into its entry's queue.
 * Entries must exist beforehand, since nothing here creates them and the group operations throw.
 */
#include "pools/AsyncEffectsPooler.h"

#include "platform/Log.h"
#include "platform/Text.h"

void AsyncEffectsPooler::AddToPool(const std::string& /*aGroupName*/, std::vector<PoolWeightSettings> /*aPoolData*/)
{
    throw NotImplementedError("AsyncEffectsPooler.AddToPool is not implemented");
}

void AsyncEffectsPooler::RemoveFromPool(const std::string& /*aGroupName*/)
{
    throw NotImplementedError("AsyncEffectsPooler.RemoveFromPool is not implemented");
}

void AsyncEffectsPooler::PlayEffect(const AssetReference& aEffectReference, Vector3 aPosition)
{
    PlayEffect(aEffectReference, aPosition, Vector3::zero);
}

void AsyncEffectsPooler::PlayEffect(const AssetReference& aEffectReference, Vector3 aPosition, Vector3 aRotation)
{
    if (aEffectReference.guid.empty()) return;
    // Nobody waits for the result, so an effect without an entry is dropped silently inside the
    // task.
    PlayEffectAsync(aEffectReference, aPosition, aRotation).Forget();
}

// The arguments are taken by value because the coroutine can outlive those of its caller.
Task<IPoolObject*> AsyncEffectsPooler::PlayEffectAsync(AssetReference aEffectReference, Vector3 aPosition,
                                                      Vector3 aRotation)
{
    if (aEffectReference.guid.empty() || !GetPoolByGuid(aEffectReference.guid)) co_return nullptr;
    co_return co_await SpawnAsync(aEffectReference.guid, _poolContainer, aPosition, aRotation);
}

Task<IPoolObject*> AsyncEffectsPooler::SpawnAsync(std::string aGuid, Ref<Transform> aParent, Vector3 aPosition,
                                                  Vector3 aRotation)
{
    PoolItem* entry = GetPoolByGuid(aGuid);
    if (!entry) co_return nullptr;
    IPoolObject* spawned = nullptr;
    if (entry->CanBeGot()) {
        SceneObject* idle = entry->objectsQueue->front().Get();
        // One handle is used up per call: if its object is gone or carries no IPoolObject, the
        // result is null and no new instance is made.
        entry->objectsQueue->pop_front();
        if (!idle) co_return nullptr;
        spawned = idle->GetComponent<IPoolObject>();
        if (!spawned) co_return nullptr;
        idle->transform().SetParent(aParent.Get());
        idle->SetActive(true);
    } else {
        // entry is not touched after this wait, as the pool may change while the instance is being
        // made.
        spawned = co_await CreateNewInstance<IPoolObject>(entry->assetReference, aParent);
        if (!spawned) co_return nullptr;
    }
    spawned->OnObjectSpawn(aGuid, [aPosition, aRotation](SceneObject& aObject) {
        PlaceInWorld(aObject, aPosition, aRotation);
    });
    co_return spawned;
}

void AsyncEffectsPooler::ReturnToThePool(IPoolObject& aPoolObject)
{
    SceneObject* object = aPoolObject.sceneObject();
    if (aPoolObject.ElementID().empty()) {
        // Never spawned, so it has no scene object of record yet: name the one it sits on.
        const auto* component = dynamic_cast<const Component*>(&aPoolObject);
        const SceneObject* named = object ? object : component ? &component->gameObject() : nullptr;
        Log::Warning(Format("Element {0} not in pool", named ? named->GetName() : std::string("null")), this);
        return;
    }
    PoolItem* entry = GetPoolByGuid(aPoolObject.ElementID());
    // An instance whose entry is gone or full is released instead of queued.
    if (!entry || !entry->CanBeAdded()) {
        AssetReference::ReleaseInstance(object);
        return;
    }
    entry->objectsQueue->push_back(Ref<SceneObject>(object));
}
