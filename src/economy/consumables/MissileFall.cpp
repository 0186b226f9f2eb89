#include "economy/consumables/MissileFall.h"

#include <cmath>

#include "platform/Mathf.h"
#include "platform/MathFields.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void MissileFall::DeclareFields(Fields& aFields)
{
    aFields.Authored("fireball", fireball)
        .Authored("trail", trail)
        .Authored("blast", blast)
        .Authored("fallHeight", fallHeight)
        .Authored("fallDrift", fallDrift)
        .Authored("spriteHeading", spriteHeading)
        .Authored("fallDuration", fallDuration)
        .Authored("maxDelay", maxDelay)
        .RunTime("_landed", _landed);
}

// Pooled: every reuse starts the fall again.
void MissileFall::OnEnable()
{
    _landed = false;
    if (Transform* r = fireball.Get()) r->gameObject().SetActive(false);
    if (ParticleSystem* t = trail.Get()) t->Stop(true, true);
    if (ParticleSystem* b = blast.Get()) b->Stop(true, true);
    StartRoutine(Fall());
}

Routine MissileFall::Fall()
{
    // The pool places the effect after enabling it: wait a frame before anything is drawn or emitted.
    co_yield WaitNextFrame{};
    if (maxDelay > 0.0f) co_yield WaitSeconds{Random::Range(0.0f, maxDelay)};
    Transform* r = fireball.Get();
    if (r) {
        const Vector3 start(-fallDrift, fallHeight, 0.0f);
        // Turned from the way it is drawn to the way it travels.
        const float heading = std::atan2(-fallHeight, fallDrift) * Mathf::Rad2Deg;
        r->SetLocalEulerAngles(Vector3(0.0f, 0.0f, heading - spriteHeading));
        r->SetLocalPosition(start);
        r->gameObject().SetActive(true);
        // The trail is the fireball's sibling, so its embers outlive it when it lands.
        if (ParticleSystem* t = trail.Get()) {
            t->transform().SetLocalPosition(start);
            t->Play();
        }
        for (float elapsed = 0.0f; elapsed < fallDuration;) {
            co_yield WaitNextFrame{};
            elapsed += Time::deltaTime();
            const float k = Mathf::Clamp01(elapsed / fallDuration);
            r = fireball.Get();
            if (!r) break;
            r->SetLocalPosition(start * (1.0f - k * k));  // gathering speed as it falls
            if (ParticleSystem* t = trail.Get()) t->transform().SetLocalPosition(r->localPosition());
        }
        if ((r = fireball.Get())) r->gameObject().SetActive(false);
    }
    if (ParticleSystem* t = trail.Get()) t->Stop();
    if (ParticleSystem* b = blast.Get()) b->Play();
    _landed = true;
}
