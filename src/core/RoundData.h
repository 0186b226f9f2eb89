#pragma once
// Objects spawned during the running round, by depth.
#include <vector>

#include "platform/Resources.h"

struct SpawnedObject {
    int zPosition = 0;
    AssetReference reference;
};

class RoundData {
public:
    void AddSpawnedObject(int aZPosition, AssetReference aReference);
    // The reference of the first entry at that depth, or null.
    const AssetReference* GetObjectOn(int aZPosition) const;
    void Reset() { spawnedObjects.clear(); }

    std::vector<SpawnedObject> spawnedObjects;
};
