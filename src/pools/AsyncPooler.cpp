/*
 * Hands out pooled objects by asset GUID, reusing an idle instance when there is one and making a
 * new one otherwise. The SpawnAsync and Spawn overloads lead to SpawnPlaced, which makes sure an
 * entry exists, tries TakeIdle and, when the queue yields nothing, goes on to SpawnNewAsync; both
 * routes finish in FinishSpawn. ReturnToThePool closes the circle by queuing the object again
 * under the container that Init creates, so Init has to run first. Groups matter for filing and
 * removing entries, while a spawn looks its entry up by GUID alone.
 */
#include "pools/AsyncPooler.h"

#include "platform/Log.h"

void AsyncPooler::Init()
{
    SceneObject& container = SceneObject::Create("Async Pool");
    _poolContainer = Ref<Transform>(&container.transform());
}

void AsyncPooler::OnDestroy()
{
    // Instances still being made would otherwise land in a container nobody looks after.
    if (Transform* container = _poolContainer.Get()) Destroy(container->gameObject());
}

void AsyncPooler::AddToPool(const std::string& aGroupName, std::vector<PoolWeightSettings> aPoolData)
{
    AddToPoolAsync(aGroupName, std::move(aPoolData)).Forget();
}

Task<void> AsyncPooler::AddToPoolAsync(std::string aGroupName, std::vector<PoolWeightSettings> aPoolData)
{
    PoolDictionary batch = GetPoolDictionary(aPoolData);
    std::vector<Task<IPoolObject*>> made;
    // The instances are all started before the wait: entries with initSize 3 and 2 give five
    // tasks, and an initSize of 0 gives none.
    for (const auto& [guid, entry] : batch)
        for (int i = 0; i < entry.initSize; ++i) made.push_back(SpawnInitAsync(entry.assetReference, _poolContainer));
    // The instances hand themselves back through their prewarm reset, into the entries registered below.
    co_await Tasks::WhenAll(std::move(made));

    // Looked up only after the wait, because groups may have been added or removed in the
    // meantime.
    PoolDictionary* group = MutableGroup(aGroupName);
    if (!group) {
        _poolsDictionary.emplace_back(aGroupName, std::move(batch));
        co_return;
    }
    for (auto& [guid, entry] : batch) {
        // A GUID may appear once per group, and filing stops at the first clash: with A, B and C
        // in the batch and B already present, A is filed while B and C are not.
        for (const auto& existing : *group)
            if (existing.first == guid) {
                Log::Error("Pool group \"" + aGroupName + "\" already holds \"" + guid + "\"", this);
                co_return;
            }
        group->emplace_back(guid, std::move(entry));
    }
}

bool AsyncPooler::EnsureEntry(const AssetReference& aObjectReference)
{
    const std::string& guid = aObjectReference.guid;
    if (guid.empty()) return false;
    if (GetPoolByGuid(guid)) return true;
    // A GUID that no group knows gets an entry in the default group with nothing made ahead, so a
    // spawn can do without an earlier AddToPool.
    PoolDictionary* fallback = MutableGroup(DEFAULT_POOL_GROUP_NAME);
    if (!fallback) {
        _poolsDictionary.emplace_back(DEFAULT_POOL_GROUP_NAME, PoolDictionary{});
        fallback = &_poolsDictionary.back().second;
    }
    fallback->emplace_back(guid, PoolItem::Make(aObjectReference, 0));
    return true;
}

// The return value and aTaken together give three outcomes: true with an instance, true with null
// when the queue ran dry and the caller should make one, and false when the spawn ends with
// nothing. A queue of two dead handles and a usable one logs two warnings and gives the third.
bool AsyncPooler::TakeIdle(const std::string& aGuid, bool aWarnWithoutComponent, IPoolObject*& aTaken,
                           SceneObject*& aObject)
{
    aTaken = nullptr;
    aObject = nullptr;
    PoolItem* entry = GetPoolByGuid(aGuid);
    while (entry && entry->CanBeGot()) {
        // Copied, because pop_front destroys the element in the queue.
        const Ref<SceneObject> handle = entry->objectsQueue->front();
        entry->objectsQueue->pop_front();
        SceneObject* object = handle.Get();
        if (!object) {
            // A released instance leaves its handle behind; the next one (or a new instance) serves instead.
            Log::Warning("Object from pull is null objectGuid = " + aGuid, this);
            continue;
        }
        aTaken = object->GetComponent<IPoolObject>();
        if (!aTaken) {
            if (aWarnWithoutComponent) Log::Warning("Can't find IPoolObject on spawned object " + object->GetName(), this);
            return false;
        }
        aObject = object;
        return true;
    }
    return true;
}

Task<IPoolObject*> AsyncPooler::SpawnAsync(const AssetReference& aObjectReference, Vector3 aPosition)
{
    return SpawnAsync(aObjectReference, aPosition, Vector3::zero);
}

Task<IPoolObject*> AsyncPooler::SpawnAsync(const AssetReference& aObjectReference, Vector3 aPosition, Vector3 aRotation)
{
    Placement place;
    place.position = aPosition;
    place.euler = aRotation;
    return SpawnPlaced(aObjectReference, place);
}

Task<IPoolObject*> AsyncPooler::SpawnAsync(const AssetReference& aObjectReference, Transform& aTarget, Vector3 aPosition)
{
    return SpawnAsync(aObjectReference, aTarget, aPosition, Quaternion::identity);
}

Task<IPoolObject*> AsyncPooler::SpawnAsync(const AssetReference& aObjectReference, Transform& aTarget, Vector3 aOffset,
                                           Quaternion aRotation)
{
    Placement place;
    place.attached = true;
    // Kept as a handle and not a pointer, because the target can be destroyed while a new instance
    // is being made.
    place.target = Ref<Transform>(&aTarget);
    place.position = aOffset;
    place.rotation = aRotation;
    return SpawnPlaced(aObjectReference, place);
}

Task<std::vector<IPoolObject*>> AsyncPooler::SpawnAsyncAll(AssetReference aObjectReference, Vector3 aPosition,
                                                           int aCount)
{
    std::vector<Task<IPoolObject*>> spawns;
    // Idle instances are taken inside this loop: with two usable ones waiting and aCount 5, the
    // first two tasks are finished at once and the other three make new instances. A zero or
    // negative aCount gives an empty list.
    for (int i = 0; i < aCount; ++i) spawns.push_back(SpawnAsync(aObjectReference, aPosition, Vector3::zero));
    co_return co_await Tasks::WhenAll(std::move(spawns));
}

void AsyncPooler::Spawn(const AssetReference& aObjectReference, Vector3 aPosition)
{
    Spawn(aObjectReference, aPosition, Vector3::zero);
}

// aDirection is passed on as the rotation in Euler degrees, not used as a direction vector.
void AsyncPooler::Spawn(const AssetReference& aObjectReference, Vector3 aPosition, Vector3 aDirection)
{
    SpawnAsync(aObjectReference, aPosition, aDirection).Forget();
}

void AsyncPooler::Spawn(const AssetReference& aObjectReference, Transform& aTarget, Vector3 aOffset)
{
    Spawn(aObjectReference, aTarget, aOffset, Quaternion::identity);
}

void AsyncPooler::Spawn(const AssetReference& aObjectReference, Transform& aTarget, Vector3 aOffset,
                        Quaternion aRotation)
{
    SpawnAsync(aObjectReference, aTarget, aOffset, aRotation).Forget();
}

Task<IPoolObject*> AsyncPooler::SpawnPlaced(const AssetReference& aObjectReference, const Placement& aPlace)
{
    if (!EnsureEntry(aObjectReference)) return Task<IPoolObject*>::FromResult(nullptr);
    const std::string& guid = aObjectReference.guid;
    IPoolObject* spawned = nullptr;
    SceneObject* idle = nullptr;
    if (!TakeIdle(guid, !aPlace.attached, spawned, idle)) return Task<IPoolObject*>::FromResult(nullptr);
    if (!spawned) {
        const PoolItem* entry = GetPoolByGuid(guid);
        // The entry's own reference is preferred to the caller's, so new instances for one GUID
        // come from the same source.
        return SpawnNewAsync(entry ? entry->assetReference : aObjectReference, guid, aPlace);
    }
    // Moved and placed while still inactive, so code that runs on activation already sees the new
    // world position. An attached instance gets its place later, in FinishSpawn.
    idle->transform().SetParent(_poolContainer.Get());
    if (!aPlace.attached) PlaceInWorld(*idle, aPlace.position, aPlace.euler);
    idle->SetActive(true);
    return Task<IPoolObject*>::FromResult(FinishSpawn(*spawned, guid, aPlace));
}

// The arguments live by value in the coroutine frame, since the caller's reference, GUID and
// placement may be gone when the instance arrives. FinishSpawn then borrows the GUID and placement
// from this frame.
Task<IPoolObject*> AsyncPooler::SpawnNewAsync(AssetReference aSource, std::string aGuid, Placement aPlace)
{
    IPoolObject* spawned = co_await CreateNewInstance<IPoolObject>(std::move(aSource), _poolContainer);
    if (!spawned) {
        Log::Warning("Can't find IPoolObject on spawned object", this);
        co_return nullptr;
    }
    co_return FinishSpawn(*spawned, aGuid, aPlace);
}

IPoolObject* AsyncPooler::FinishSpawn(IPoolObject& aSpawned, const std::string& aGuid, const Placement& aPlace)
{
    if (!aPlace.attached) {
        // The callback borrows aPlace, so OnObjectSpawn has to run it before returning and must
        // not store it for later.
        aSpawned.OnObjectSpawn(aGuid, [&aPlace](SceneObject& aObject) { PlaceInWorld(aObject, aPlace.position, aPlace.euler); });
        return &aSpawned;
    }
    aSpawned.OnObjectSpawn(aGuid, [&aPlace](SceneObject& aObject) {
        Transform* target = aPlace.target.Get();
        if (!target) return;
        // The parent comes first: the offset is local to the target and would mean another spot
        // under the old parent.
        aObject.transform().SetParent(target, true);
        aObject.transform().SetLocalPosition(aPlace.position);
    });
    // The target went away while the instance was made: nothing to attach to, so it goes straight back.
    if (!aPlace.target) {
        aSpawned.OnObjectReset();
        return nullptr;
    }
    // Set after OnObjectSpawn, so it has the last word over a rotation set in there.
    if (SceneObject* object = aSpawned.sceneObject()) object->transform().SetLocalRotation(aPlace.rotation);
    return &aSpawned;
}

void AsyncPooler::ReturnToThePool(IPoolObject& aPoolObject)
{
    const std::string& guid = aPoolObject.ElementID();
    if (guid.empty()) return;
    SceneObject* object = aPoolObject.sceneObject();
    if (!object || object->IsDestroyed()) return;
    const Ref<SceneObject> handle(object);
    PoolItem* entry = GetPoolByGuid(guid);
    Transform* container = _poolContainer.Get();
    // Holds keeps one object from being queued twice, which could hand it to two callers. An
    // unknown or full entry, or a destroyed container, also leads to the release below.
    if (entry && entry->CanBeAdded() && !entry->Holds(handle) && container) {
        entry->objectsQueue->push_back(handle);
        // An attached object leaves its target here, so it no longer shares the target's fate
        // while idle.
        object->transform().SetParent(container);
        return;
    }
    AssetReference::ReleaseInstance(object);
}

void AsyncPooler::RemoveFromPool(const std::string& aGroupName)
{
    // Objects under the container are reset before the queues are drained, so those that hand
    // themselves back into this group are caught by the loop below.
    if (Transform* container = _poolContainer.Get()) {
        SceneObject& holder = container->gameObject();
        for (int i = 0; i < holder.childCount(); ++i) {
            SceneObject* child = holder.GetChild(i);
            if (!child || child->IsDestroyed()) continue;
            if (IPoolObject* pooled = child->GetComponent<IPoolObject>()) {
                pooled->OnObjectReset();
            } else {
                Log::Info("Cant find IPoolObject on " + child->GetName(), this);
            }
        }
    }
    for (auto& [name, group] : _poolsDictionary) {
        if (name != aGroupName) continue;
        for (auto& [guid, entry] : group) {
            if (!entry.objectsQueue) continue;
            while (!entry.objectsQueue->empty()) {
                SceneObject* idle = entry.objectsQueue->front().Get();
                entry.objectsQueue->pop_front();
                if (idle) AssetReference::ReleaseInstance(idle);
            }
        }
    }
    // Instances still attached elsewhere find no entry for their GUID when they come back and are
    // released, unless another group has one.
    std::erase_if(_poolsDictionary, [&](const auto& g) { return g.first == aGroupName; });
}
