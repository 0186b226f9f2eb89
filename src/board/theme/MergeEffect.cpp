/*
 * Plays a merge's particle effect at the new item's position and reuses the effect objects. Play
 * takes an idle object from a pool held in Context, or instantiates one, then starts its particle
 * systems and schedules a delayed call that switches the object off and pools it. An effect still
 * playing is not in the idle list, so overlapping merges get separate objects.
 */
#include "board/theme/MergeEffect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/MergeResult.h"
#include "platform/Context.h"
#include "platform/Instantiate.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/DOVirtual.h"

namespace {
// Bursts that have run out wait switched off for the next merge: every merge would otherwise make and
// destroy a whole effect object.
struct IdleEffect {
    std::string guid;
    Ref<SceneObject> effect;
};

struct MergeEffectPool {
    std::vector<IdleEffect> idle;
    // Scratch list for Play, kept in the pool so its storage is reused between merges.
    std::vector<ParticleSystem*> systems;
};

SceneObject* TakeIdle(MergeEffectPool& aPool, const std::string& aGuid)
{
    // Entries whose object has been destroyed are dropped first, so a match below refers to a live
    // one.
    std::erase_if(aPool.idle, [](const IdleEffect& i) { return !i.effect; });
    for (auto it = aPool.idle.begin(); it != aPool.idle.end(); ++it)
        if (it->guid == aGuid) {
            // Read before the erase, which invalidates the iterator.
            SceneObject* effect = it->effect.Get();
            aPool.idle.erase(it);
            return effect;
        }
    return nullptr;
}
} // namespace

void MergeEffect::Play(const MergeResult& aResult, const Transform& aNewItem)
{
    const SceneObject* prototype = aResult.mergeEffectTemplate.Prototype();
    if (!prototype) return;
    MergeEffectPool& pool = Context::Get<MergeEffectPool>();
    const std::string& guid = aResult.mergeEffectTemplate.guid;
    SceneObject* effect = TakeIdle(pool, guid);
    if (effect) {
        effect->transform().SetPosition(aNewItem.position());
        effect->SetActive(true);
    } else {
        // At the root: anything under a cell would count as its item.
        effect = &Instantiate(*prototype, aNewItem.position(), Quaternion::identity, nullptr);
    }
    pool.systems.clear();
    effect->GetComponentsInChildren(pool.systems, true);
    float lifetime = 0.0f;
    for (ParticleSystem* system : pool.systems) {
        // The system that ends last sets the wait: 0 + 1 + 0.5 and 0.2 + 1 + 1 give 2.2.
        lifetime = std::max(lifetime, system->startDelay + system->duration + system->startLifetime.max);
        system->Play(false);
    }
    Ref<SceneObject> handle(*effect);
    // The lambda copies guid, since the reference points into aResult, which may be gone when the
    // call runs.
    DOVirtual::DelayedCall(lifetime, [handle, guid] {
        SceneObject* o = handle.Get();
        if (!o) return;
        o->SetActive(false);
        Context::Get<MergeEffectPool>().idle.push_back(IdleEffect{guid, handle});
    }, false).SetTarget(effect);
}
