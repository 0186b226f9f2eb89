#pragma once
// A pooled object that goes back to the pool a fixed time after each activation (hits, short flashes).
#include "platform/Fields.h"
#include "platform/Routine.h"
#include "pools/BasePoolObject.h"

class AsyncPooler;

class LifeTimePoolObject final : public BasePoolObject {
public:
    float lifeTime = 2.0f;  // seconds of game time; 0 or less: only an explicit reset hands it back

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnObjectReset() override;

private:
    Routine WaitLifeTime();

    Inject<AsyncPooler> _asyncPooler;
};
