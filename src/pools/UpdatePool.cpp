#include "pools/UpdatePool.h"

#include "core/KeshInject.h"
#include "pools/AsyncPooler.h"
#include "pools/PoolData.h"

void UpdatePool::DeclareFields(Fields& aFields)
{
    aFields.Authored("poolGroupName", poolGroupName).Authored("poolData", poolData).Injected(_asyncPooler);
}

void UpdatePool::Awake()
{
    KeshInject::InjectMono(*this);
    AsyncPooler* pooler = _asyncPooler.Get();
    if (!pooler) return;
    // Batches of one group run side by side; whichever finishes first registers the group.
    for (const PoolData* data : poolData)
        if (data) pooler->AddToPool(poolGroupName, data->spawnedObjects);
}

void UpdatePool::OnDestroy()
{
    if (AsyncPooler* pooler = _asyncPooler.Get()) pooler->RemoveFromPool(poolGroupName);
}
