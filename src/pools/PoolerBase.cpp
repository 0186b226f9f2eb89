/*
 * Keeps the groups of per-asset pool entries, the ring of idle handles inside each entry, and the
 * making of instances ahead of time. Look-ups are linear and return pointers into the vectors, so
 * adding or removing entries can invalidate them.
 */
#include "pools/PoolerBase.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/render/Camera.h"

PoolItem PoolItem::Make(AssetReference aReference, int aInitSize)
{
    PoolItem item;
    item.assetReference = std::move(aReference);
    // An engaged but empty queue: CanBeAdded is true from the start, CanBeGot only after the first
    // return.
    item.objectsQueue = IdleQueue();
    item.initSize = aInitSize;
    return item;
}

bool PoolItem::Holds(const Ref<SceneObject>& aHandle) const { return objectsQueue && objectsQueue->Contains(aHandle); }

bool IdleQueue::Contains(const Ref<SceneObject>& aHandle) const
{
    for (std::size_t i = 0; i < _count; ++i)
        if (_slots[(_head + i) % _slots.size()] == aHandle) return true;
    return false;
}

void IdleQueue::Grow()
{
    std::vector<Ref<SceneObject>> grown(_slots.empty() ? 8 : _slots.size() * 2);
    // Unrolls the ring, since the old wrap-around positions do not fit the new size. A full ring
    // of 8 with its head at 3 is read as slots 3 to 7, then 0 to 2, and lands in slots 0 to 7 of
    // 16.
    for (std::size_t i = 0; i < _count; ++i) grown[i] = _slots[(_head + i) % _slots.size()];
    _slots = std::move(grown);
    _head = 0;
}

const PoolDictionary* PoolerBase::FindGroup(const std::string& aGroupName) const
{
    for (const auto& [name, group] : _poolsDictionary)
        if (name == aGroupName) return &group;
    return nullptr;
}

PoolDictionary* PoolerBase::MutableGroup(const std::string& aGroupName)
{
    for (auto& [name, group] : _poolsDictionary)
        if (name == aGroupName) return &group;
    return nullptr;
}

PoolDictionary PoolerBase::GetPoolDictionary(const std::vector<PoolWeightSettings>& aSettings)
{
    PoolDictionary batch;
    for (const PoolWeightSettings& s : aSettings) {
        const std::string& guid = s.poolObjectRef.guid;
        const bool known = std::any_of(batch.begin(), batch.end(), [&](const auto& e) { return e.first == guid; });
        // The first entry for a GUID wins: sizes 5 and then 3 for the same asset give one entry
        // with 5.
        if (known) continue;
        batch.emplace_back(guid, PoolItem::Make(s.poolObjectRef, s.initialSize));
    }
    return batch;
}

// Searches across all groups, so an asset filed in two groups resolves to the group added first.
PoolItem* PoolerBase::GetPoolByGuid(const std::string& aGuid)
{
    for (auto& [name, group] : _poolsDictionary)
        for (auto& [key, item] : group)
            if (key == aGuid) return &item;
    return nullptr;
}

Task<IPoolObject*> PoolerBase::SpawnInitAsync(AssetReference aReference, Ref<Transform> aParent)
{
    IPoolObject* made = co_await CreateNewInstance<IPoolObject>(aReference, aParent);
    if (!made) {
        Log::Warning("Can't find IPoolObject on spawned object");
        co_return nullptr;
    }
    Ref<IPoolObject> handle(made);
    // The instance is parked before its prewarm starts, and its own reset later ends that prewarm.
    // The caller may therefore get back an instance that is still waiting out its hidden frame.
    made->OnObjectSpawn(aReference.guid, [handle](SceneObject& aObject) {
        // Used when there is no main camera: the parking spot is then measured from the world
        // origin.
        Vector3 parking = Vector3::back * INIT_SPAWN_DISTANCE;
        if (Camera* camera = Camera::main())
            parking = camera->transform().position() + camera->transform().forward() * INIT_SPAWN_DISTANCE;
        aObject.transform().SetPosition(parking);
        if (IPoolObject* o = handle.Get()) o->OnPrewarmAndReset();
    });
    co_return made;
}

void PoolerBase::PlaceInWorld(SceneObject& aObject, Vector3 aPosition, Vector3 aEulerRotation)
{
    aObject.transform().SetPosition(aPosition);
    if (aEulerRotation != Vector3::zero) aObject.transform().SetRotation(Quaternion::Euler(aEulerRotation));
}
