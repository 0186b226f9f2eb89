#pragma once
// A pooled object that goes back to the pool when somebody resets it (a coin group once its coins are in).
#include "platform/Fields.h"
#include "pools/BasePoolObject.h"

class AsyncPooler;

class PoolObject final : public BasePoolObject {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnObjectReset() override;

private:
    Inject<AsyncPooler> _asyncPooler;
};
