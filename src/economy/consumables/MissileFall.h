#pragma once
// One fireball of the missile strike: it drops from the sky onto the spot it was spawned at, trailing
// embers, and bursts into flame and smoke there. Each waits a moment of its own, so a strike on a crowd
// reads as a rain of fire rather than one flash.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class ParticleSystem;
class Transform;

class MissileFall final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;

    bool landed() const { return _landed; }

    Ref<Transform> fireball;
    Ref<ParticleSystem> trail;
    Ref<ParticleSystem> blast;  // its children burst with it
    float fallHeight = 300.0f;   // world units above the spot: from the sky, under the top bar
    float fallDrift = 150.0f;    // sideways travel: it comes in slanting from the left, as the icon shows
    float spriteHeading = -45.0f;  // the way the sprite is drawn travelling, in degrees (0: +x, -90: down)
    float fallDuration = 0.3f;   // seconds
    float maxDelay = 0.18f;      // each one waits up to this long

private:
    Routine Fall();

    bool _landed = false;
};
