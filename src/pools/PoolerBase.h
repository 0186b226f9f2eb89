#pragma once
// Shared ground of the object pools: per-asset entries of idle instances filed under group names, the
// container idle instances wait under, and the asynchronous making of new instances.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Task.h"
#include "platform/Transform.h"
#include "platform/Vector3.h"
#include "pools/IPoolObject.h"
#include "pools/PoolData.h"

// Idle instances in the order they came back: a ring that only grows, so a steady flow of spawns and
// returns reuses its slots (a deque would allocate a block every few dozen returns).
class IdleQueue {
public:
    bool empty() const { return _count == 0; }
    std::size_t size() const { return _count; }
    const Ref<SceneObject>& front() const { return _slots[_head]; }
    void pop_front()
    {
        _slots[_head] = Ref<SceneObject>();
        _head = (_head + 1) % _slots.size();
        --_count;
    }
    void push_back(const Ref<SceneObject>& aHandle)
    {
        if (_count == _slots.size()) Grow();
        _slots[(_head + _count) % _slots.size()] = aHandle;
        ++_count;
    }
    bool Contains(const Ref<SceneObject>& aHandle) const;

private:
    void Grow();

    std::vector<Ref<SceneObject>> _slots;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

// The pool entry of one asset.
struct PoolItem {
    AssetReference assetReference;
    // Handles, not owners: an instance released while its handle waits here tests dead when dequeued.
    std::optional<IdleQueue> objectsQueue;
    int initSize = 0;  // 0 for entries made on demand

    // An entry with a new, empty queue.
    static PoolItem Make(AssetReference aReference, int aInitSize);

    bool CanBeGot() const { return objectsQueue && !objectsQueue->empty(); }
    bool CanBeAdded() const { return objectsQueue.has_value(); }
    bool Holds(const Ref<SceneObject>& aHandle) const;
};

// Kept in insertion order: every look-up takes the first match in the order entries were added.
using PoolDictionary = std::vector<std::pair<std::string, PoolItem>>;
using PoolGroups = std::vector<std::pair<std::string, PoolDictionary>>;

class PoolerBase : public Component {
public:
    // How far in front of the camera instances made ahead of time wait out their invisible frame.
    static constexpr float INIT_SPAWN_DISTANCE = 100.0f;

    void Awake() override { Init(); }

    virtual void Init() = 0;
    virtual void AddToPool(const std::string& aGroupName, std::vector<PoolWeightSettings> aPoolData) = 0;
    virtual void RemoveFromPool(const std::string& aGroupName) = 0;

    const PoolGroups& poolsDictionary() const { return _poolsDictionary; }
    Transform* poolContainer() const { return _poolContainer.Get(); }
    const PoolDictionary* FindGroup(const std::string& aGroupName) const;

protected:
    // The component T on a new instance of aReference under aParent; null when it has none (the instance is
    // then released, as nobody could ever hand it back).
    template <class T>
    Task<T*> CreateNewInstance(AssetReference aReference, Ref<Transform> aParent)
    {
        const bool wantsParent = !aParent.IsNull();
        SceneObject* parent = aParent ? &aParent->gameObject() : nullptr;
        if (wantsParent && !parent) co_return nullptr;
        SceneObject* made = co_await aReference.InstantiateAsync(parent);
        if (!made) co_return nullptr;
        T* component = made->GetComponent<T>();
        if (!component) AssetReference::ReleaseInstance(made);
        co_return component;
    }
    static PoolDictionary GetPoolDictionary(const std::vector<PoolWeightSettings>& aSettings);
    // Valid until the dictionary changes: never hold it across an await.
    PoolItem* GetPoolByGuid(const std::string& aGuid);
    PoolDictionary* MutableGroup(const std::string& aGroupName);
    Task<IPoolObject*> SpawnInitAsync(AssetReference aReference, Ref<Transform> aParent);

    // World placement; a zero rotation keeps the rotation the object has.
    static void PlaceInWorld(SceneObject& aObject, Vector3 aPosition, Vector3 aEulerRotation);

    PoolGroups _poolsDictionary;
    Ref<Transform> _poolContainer;
};
