#include "board/theme/MergeEffect.h"

#include <algorithm>
#include <vector>

#include "board/MergeResult.h"
#include "platform/Instantiate.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/DOVirtual.h"

void MergeEffect::Play(const MergeResult& aResult, const Transform& aNewItem)
{
    const SceneObject* prototype = aResult.mergeEffectTemplate.Prototype();
    if (!prototype) return;
    // At the root: anything under a cell would count as its item.
    SceneObject& effect = Instantiate(*prototype, aNewItem.position(), Quaternion::identity, nullptr);
    std::vector<ParticleSystem*> systems;
    effect.GetComponentsInChildren(systems, true);
    float lifetime = 0.0f;
    for (ParticleSystem* system : systems) {
        lifetime = std::max(lifetime, system->startDelay + system->duration + system->startLifetime.max);
        system->Play(false);
    }
    Ref<SceneObject> handle(effect);
    DOVirtual::DelayedCall(lifetime, [handle] {
        if (SceneObject* o = handle.Get()) Destroy(o);
    }, false).SetTarget(&effect);
}
