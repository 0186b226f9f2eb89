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
    for (const auto& [guid, entry] : batch)
        for (int i = 0; i < entry.initSize; ++i) made.push_back(SpawnInitAsync(entry.assetReference, _poolContainer));
    // The instances hand themselves back through their prewarm reset, into the entries registered below.
    co_await Tasks::WhenAll(std::move(made));

    PoolDictionary* group = MutableGroup(aGroupName);
    if (!group) {
        _poolsDictionary.emplace_back(aGroupName, std::move(batch));
        co_return;
    }
    for (auto& [guid, entry] : batch) {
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
    PoolDictionary* fallback = MutableGroup(DEFAULT_POOL_GROUP_NAME);
    if (!fallback) {
        _poolsDictionary.emplace_back(DEFAULT_POOL_GROUP_NAME, PoolDictionary{});
        fallback = &_poolsDictionary.back().second;
    }
    fallback->emplace_back(guid, PoolItem::Make(aObjectReference, 0));
    return true;
}

bool AsyncPooler::TakeIdle(const std::string& aGuid, bool aWarnWithoutComponent, IPoolObject*& aTaken,
                           SceneObject*& aObject)
{
    aTaken = nullptr;
    aObject = nullptr;
    PoolItem* entry = GetPoolByGuid(aGuid);
    while (entry && entry->CanBeGot()) {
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

Task<IPoolObject*> AsyncPooler::SpawnAsync(AssetReference aObjectReference, Vector3 aPosition)
{
    return SpawnAsync(std::move(aObjectReference), aPosition, Vector3::zero);
}

Task<IPoolObject*> AsyncPooler::SpawnAsync(AssetReference aObjectReference, Vector3 aPosition, Vector3 aRotation)
{
    if (!EnsureEntry(aObjectReference)) co_return nullptr;
    co_return co_await SpawnByGuidAsync(aObjectReference.guid, _poolContainer, aPosition, aRotation);
}

Task<IPoolObject*> AsyncPooler::SpawnAsync(AssetReference aObjectReference, Transform& aTarget, Vector3 aPosition)
{
    return SpawnAttachedAsync(std::move(aObjectReference), Ref<Transform>(&aTarget), aPosition, Quaternion::identity);
}

Task<IPoolObject*> AsyncPooler::SpawnAsync(AssetReference aObjectReference, Transform& aTarget, Vector3 aOffset,
                                           Quaternion aRotation)
{
    return SpawnAttachedAsync(std::move(aObjectReference), Ref<Transform>(&aTarget), aOffset, aRotation);
}

Task<std::vector<IPoolObject*>> AsyncPooler::SpawnAsyncAll(AssetReference aObjectReference, Vector3 aPosition,
                                                           int aCount)
{
    std::vector<Task<IPoolObject*>> spawns;
    for (int i = 0; i < aCount; ++i) spawns.push_back(SpawnAsync(aObjectReference, aPosition, Vector3::zero));
    co_return co_await Tasks::WhenAll(std::move(spawns));
}

void AsyncPooler::Spawn(const AssetReference& aObjectReference, Vector3 aPosition)
{
    Spawn(aObjectReference, aPosition, Vector3::zero);
}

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

Task<IPoolObject*> AsyncPooler::SpawnAttachedAsync(AssetReference aObjectReference, Ref<Transform> aTarget,
                                                   Vector3 aOffset, Quaternion aRotation)
{
    if (!EnsureEntry(aObjectReference)) co_return nullptr;
    IPoolObject* spawned = co_await SpawnByGuidAsync(aObjectReference.guid, _poolContainer, aTarget, aOffset);
    if (!spawned) co_return nullptr;
    if (SceneObject* object = spawned->sceneObject()) object->transform().localRotation = aRotation;
    co_return spawned;
}

Task<IPoolObject*> AsyncPooler::SpawnByGuidAsync(std::string aGuid, Ref<Transform> aParent, Vector3 aPosition,
                                                 Vector3 aRotation)
{
    IPoolObject* spawned = nullptr;
    SceneObject* idle = nullptr;
    if (!TakeIdle(aGuid, true, spawned, idle)) co_return nullptr;
    if (spawned) {
        idle->transform().SetParent(aParent.Get());
        PlaceInWorld(*idle, aPosition, aRotation);
        idle->SetActive(true);
    } else {
        PoolItem* entry = GetPoolByGuid(aGuid);
        AssetReference source = entry ? entry->assetReference : AssetReference{aGuid};
        spawned = co_await CreateNewInstance<IPoolObject>(std::move(source), aParent);
    }
    if (!spawned) {
        Log::Warning("Can't find IPoolObject on spawned object", this);
        co_return nullptr;
    }
    spawned->OnObjectSpawn(aGuid, [aPosition, aRotation](SceneObject& aObject) {
        PlaceInWorld(aObject, aPosition, aRotation);
    });
    co_return spawned;
}

Task<IPoolObject*> AsyncPooler::SpawnByGuidAsync(std::string aGuid, Ref<Transform> aParent, Ref<Transform> aTarget,
                                                 Vector3 aOffset)
{
    IPoolObject* spawned = nullptr;
    SceneObject* idle = nullptr;
    if (!TakeIdle(aGuid, false, spawned, idle)) co_return nullptr;
    if (spawned) {
        idle->transform().SetParent(aParent.Get());
        idle->SetActive(true);
    } else {
        PoolItem* entry = GetPoolByGuid(aGuid);
        AssetReference source = entry ? entry->assetReference : AssetReference{aGuid};
        spawned = co_await CreateNewInstance<IPoolObject>(std::move(source), aParent);
    }
    if (!spawned) {
        Log::Warning("Can't find IPoolObject on spawned object", this);
        co_return nullptr;
    }
    spawned->OnObjectSpawn(aGuid, [aTarget, aOffset](SceneObject& aObject) {
        Transform* target = aTarget.Get();
        if (!target) return;
        aObject.transform().SetParent(target, true);
        aObject.transform().localPosition = aOffset;
    });
    // The target went away while the instance was made: nothing to attach to, so it goes straight back.
    if (!aTarget) {
        spawned->OnObjectReset();
        co_return nullptr;
    }
    co_return spawned;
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
    if (entry && entry->CanBeAdded() && !entry->Holds(handle) && container) {
        entry->objectsQueue->push_back(handle);
        object->transform().SetParent(container);
        return;
    }
    AssetReference::ReleaseInstance(object);
}

void AsyncPooler::RemoveFromPool(const std::string& aGroupName)
{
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
    std::erase_if(_poolsDictionary, [&](const auto& g) { return g.first == aGroupName; });
}
