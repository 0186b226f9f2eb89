#include "pools/EffectPoolObject.h"

#include <algorithm>

#include "core/KeshInject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "pools/AsyncPooler.h"

void EffectPoolObject::DeclareFields(Fields& aFields) { aFields.Injected(_asyncPooler); }

void EffectPoolObject::Awake()
{
    KeshInject::InjectMono(*this);
    std::vector<ParticleSystem*> systems;
    GetComponentsInChildren<ParticleSystem>(systems, true);
    for (ParticleSystem* p : systems) {
        _particles.emplace_back(p);
        _duration = std::max(_duration, p->duration);
    }
    if (systems.empty()) {
        // Nothing would ever say when the effect is over; whoever spawned it has to reset it.
        Log::Warning("EffectPoolObject without a particle system on " + gameObject().GetName(), this);
        return;
    }
    _autoDestroy = !systems.front()->loop;
}

void EffectPoolObject::OnEnable()
{
    if (_autoDestroy) StartRoutine(WaitDuration());
}

void EffectPoolObject::OnObjectReset()
{
    // The timer needs no stopping: deactivation ends every routine of the object.
    BasePoolObject::OnObjectReset();
    if (AsyncPooler* pooler = _asyncPooler.Get()) pooler->ReturnToThePool(*this);
}

Routine EffectPoolObject::WaitDuration()
{
    co_yield WaitSeconds{_duration};
    OnObjectReset();
}
