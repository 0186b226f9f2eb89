#include "pools/LifeTimePoolObject.h"

#include "core/KeshInject.h"
#include "pools/AsyncPooler.h"

void LifeTimePoolObject::DeclareFields(Fields& aFields)
{
    aFields.Authored("lifeTime", lifeTime).Injected(_asyncPooler);
}

void LifeTimePoolObject::Awake() { KeshInject::InjectMono(*this); }

void LifeTimePoolObject::OnEnable()
{
    if (lifeTime > 0) StartRoutine(WaitLifeTime());
}

void LifeTimePoolObject::OnObjectReset()
{
    // A prewarm reset must not leave the lifetime wait behind for the next use.
    StopAllRoutines();
    BasePoolObject::OnObjectReset();
    if (AsyncPooler* pooler = _asyncPooler.Get()) pooler->ReturnToThePool(*this);
}

Routine LifeTimePoolObject::WaitLifeTime()
{
    co_yield WaitSeconds{lifeTime};
    OnObjectReset();
}
