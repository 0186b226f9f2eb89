/*
 * Deactivates a pooled instance on reset and then hands it back to the injected pooler, if there
 * is one.
 */
#include "pools/PoolObject.h"

#include "core/KeshInject.h"
#include "pools/AsyncPooler.h"

void PoolObject::DeclareFields(Fields& aFields) { aFields.Injected(_asyncPooler); }

void PoolObject::Awake() { KeshInject::InjectMono(*this); }

void PoolObject::OnObjectReset()
{
    BasePoolObject::OnObjectReset();
    if (AsyncPooler* pooler = _asyncPooler.Get()) pooler->ReturnToThePool(*this);
}
