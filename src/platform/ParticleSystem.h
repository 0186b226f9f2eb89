#pragma once
// A small particle emitter: bursts and a steady rate, start values drawn between two bounds, colour and size
// over life, gravity and drag. Play and Stop reach the systems on the object's children too, as effects are
// built from several systems. Particles live in world space and are drawn as tinted sprites.
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

struct MinMaxFloat {
    float min = 0;
    float max = 0;
    float Pick() const;
    void DeclareFields(Fields& aFields) { aFields.Authored("min", min).Authored("max", max); }
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void DeclareFields(Fields& aFields) { aFields.Authored("time", time).Authored("count", count); }
};

enum class ParticleShape { Point, Circle, Cone };

template <>
struct EnumNames<ParticleShape> {
    static constexpr const char* items[] = {"Point", "Circle", "Cone"};
    static constexpr const char* const* names = items;
    static constexpr int count = 3;
};

class DrawContext;
class Sprite;

class ParticleSystem : public Component {
public:
    ParticleSystem() { AddKind(ComponentKind::ParticleSystem); }
    struct Particle {
        Vector3 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
        float rotation = 0;
        float angularVelocity = 0;
        Color startColor = Color::white;
    };

    // Main module.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float startDelay = 0;
    MinMaxFloat startLifetime{0.5f, 0.9f};
    MinMaxFloat startSpeed{250, 500};
    MinMaxFloat startSize{24, 48};
    MinMaxFloat startRotation{0, 360};
    MinMaxFloat angularVelocity{-180, 180};
    Color startColor = Color::white;
    int maxParticles = 200;
    // Emission.
    float rateOverTime = 0;
    std::vector<ParticleBurst> bursts{ParticleBurst{}};
    // Shape: particles start inside the radius and fly within the cone around the object's up.
    ParticleShape shape = ParticleShape::Circle;
    float radius = 10;
    float coneAngle = 180;  // full spread in degrees; 360 flies every way
    // Over life.
    Color endColor = Color(1, 1, 1, 0);   // the start colour is multiplied by a blend towards this
    float endSizeMultiplier = 0.2f;
    Vector2 gravity{0, -1200};           // world units per second squared (y up)
    float drag = 1.5f;                   // fraction of speed lost per second
    // Drawing.
    std::string sprite = "fx/spark";
    int sortingOrder = 100;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void Update() override;

    void Play(bool aWithChildren = true);
    // Stops emitting; live particles run out unless aClear.
    void Stop(bool aWithChildren = true, bool aClear = false);
    void Clear(bool aWithChildren = true);
    // Emitting, or still showing particles of an emission that was not stopped.
    bool isPlaying() const { return _emitting || (!_stopped && !_particles.empty()); }
    bool isEmitting() const { return _emitting; }
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    void Emit(int aCount);

    const std::vector<Particle>& particles() const { return _particles; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Size and colour of a particle now.
    float SizeOf(const Particle& aParticle) const;
    Color ColorOf(const Particle& aParticle) const;

    // Draws every live particle as a tinted sprite; aContext maps world units to pixels.
    void Draw(DrawContext& aContext);

    // Advances the simulation by aDelta seconds (the frame does this; tests may call it).
    void Simulate(float aDelta);

private:
    void PlaySelf();
    void StopSelf(bool aClear);
    void EmitBurstsBetween(float aFrom, float aTo);

    std::vector<Particle> _particles;
    const Sprite* _sprite = nullptr;
    std::string _spriteLoaded;
    float _cycleTime = 0;
    float _delayLeft = 0;
    float _rateDebt = 0;
    bool _emitting = false;
    bool _stopped = true;
};

template <>
struct KindOfType<ParticleSystem> {
    static constexpr ComponentKind value = ComponentKind::ParticleSystem;
};
