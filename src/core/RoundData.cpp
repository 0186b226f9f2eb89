/*
 * Keeps spawned objects in order of arrival and finds them by linear scan.
 */
#include "core/RoundData.h"

void RoundData::AddSpawnedObject(int aZPosition, AssetReference aReference)
{
    spawnedObjects.push_back(SpawnedObject{aZPosition, std::move(aReference)});
}

const AssetReference* RoundData::GetObjectOn(int aZPosition) const
{
    // The pointer returned leads into the vector; adding or resetting can invalidate it.
    for (const auto& o : spawnedObjects)
        if (o.zPosition == aZPosition) return &o.reference;
    return nullptr;
}
