#pragma once
// A batch of templates to pool, each with the number of instances made ahead of time.
#include <string>
#include <vector>

#include "platform/DataAsset.h"
#include "platform/Resources.h"

struct PoolWeightSettings {
    std::string name;  // a label for whoever edits the content; the pool never reads it
    AssetReference poolObjectRef;
    int initialSize = 0;

    void DeclareFields(Fields& aFields)
    {
        aFields.Authored("name", name).Authored("poolObjectRef", poolObjectRef).Authored("initialSize", initialSize, FieldRange::AtLeast(0));
    }
};

class PoolData final : public DataAsset {
public:
    std::vector<PoolWeightSettings> spawnedObjects;

    void DeclareFields(Fields& aFields) override { aFields.Authored("spawnedObjects", spawnedObjects); }
};
