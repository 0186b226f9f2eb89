#pragma once
// Feeds the scene's pool: registers its batches under one group name when it is created (instances made
// ahead of time) and drops the group again when it is destroyed.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"

class AsyncPooler;
class PoolData;

class UpdatePool final : public Component {
public:
    std::string poolGroupName = "ScenePool";
    std::vector<const PoolData*> poolData;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnDestroy() override;

private:
    Inject<AsyncPooler> _asyncPooler;
};
