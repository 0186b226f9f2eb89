#pragma once
// A pooled particle effect: goes back to the pool once its longest particle system has played, unless the
// effect loops, in which case only an explicit reset hands it back.
#include <vector>

#include "platform/Fields.h"
#include "platform/Routine.h"
#include "pools/BasePoolObject.h"

class AsyncPooler;
class ParticleSystem;

class EffectPoolObject final : public BasePoolObject {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnObjectReset() override;

    float duration() const { return _duration; }
    bool autoDestroy() const { return _autoDestroy; }
    std::size_t particleCount() const { return _particles.size(); }

private:
    Routine WaitDuration();

    Inject<AsyncPooler> _asyncPooler;
    std::vector<Ref<ParticleSystem>> _particles;
    float _duration = 0;
    bool _autoDestroy = false;
};
