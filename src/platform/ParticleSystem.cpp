/*
 * Emits, moves and draws particles that live in world space, so those in flight do not follow the
 * object when it moves. Playing resets the cycle; Update then feeds Simulate, which moves and
 * removes old particles before it advances the cycle and emits new ones. Draw works out size and
 * colour from each particle's age. Stopping ends emission, but live particles fly on until their
 * lifetime is over unless they are cleared.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Sprites.h"

// Equal bounds return the value directly and draw no random number.
float MinMaxFloat::Pick() const { return min == max ? min : Random::Range(min, max); }

void ParticleSystem::DeclareFields(Fields& f)
{
    f.Authored("duration", duration).Authored("loop", loop).Authored("playOnAwake", playOnAwake);
    f.Authored("useUnscaledTime", useUnscaledTime).Authored("startDelay", startDelay);
    f.Authored("startLifetime", startLifetime).Authored("startSpeed", startSpeed).Authored("startSize", startSize);
    f.Authored("startRotation", startRotation).Authored("angularVelocity", angularVelocity);
    f.Authored("startColor", startColor).Authored("maxParticles", maxParticles);
    f.Authored("rateOverTime", rateOverTime).Authored("bursts", bursts);
    f.Authored("shape", shape).Authored("radius", radius).Authored("coneAngle", coneAngle);
    f.Authored("endColor", endColor).Authored("endSizeMultiplier", endSizeMultiplier);
    f.Authored("gravity", gravity).Authored("drag", drag);
    f.Authored("sprite", sprite).Authored("sortingOrder", sortingOrder);
}

void ParticleSystem::OnEnable()
{
    // A system that was still emitting when it was disabled goes on with its cycle, since PlaySelf
    // returns early.
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::Play(bool aWithChildren)
{
    if (!aWithChildren) {
        PlaySelf();
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren<ParticleSystem>(all);
    for (ParticleSystem* p : all) p->PlaySelf();
}

void ParticleSystem::Stop(bool aWithChildren, bool aClear)
{
    if (!aWithChildren) {
        StopSelf(aClear);
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* p : all) p->StopSelf(aClear);
}

void ParticleSystem::Clear(bool aWithChildren)
{
    if (!aWithChildren) {
        _particles.clear();
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* p : all) p->_particles.clear();
}

void ParticleSystem::PlaySelf()
{
    // Playing a system that is already emitting goes on with its cycle.
    if (_emitting) return;
    _emitting = true;
    _stopped = false;
    _cycleTime = 0;
    _rateDebt = 0;
    _delayLeft = startDelay;
    // The lower bound is excluded from the range, so -1 lets a burst at time 0 through. With a
    // start delay, these bursts wait for Simulate to use it up.
    if (_delayLeft <= 0) EmitBurstsBetween(-1, 0);
}

void ParticleSystem::StopSelf(bool aClear)
{
    _emitting = false;
    _stopped = true;
    if (aClear) _particles.clear();
}

void ParticleSystem::Update()
{
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A zero delta, as when scaled time is paused, freezes the particles; unscaled time does not
    // depend on that scale.
    if (dt > 0) Simulate(dt);
}

void ParticleSystem::EmitBurstsBetween(float aFrom, float aTo)
{
    // Bursts whose time lies in (aFrom, aTo]; a burst at 0 fires when the cycle starts.
    for (const auto& b : bursts)
        if (b.time > aFrom && b.time <= aTo) Emit(b.count);
}

void ParticleSystem::Emit(int aCount)
{
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Vector3 up = t.up();
    // Emission is centred on the object's up direction: an unrotated object, with up (0, 1), gives
    // 90 degrees.
    const float baseAngle = std::atan2(up.y, up.x) * Mathf::Rad2Deg;
    const Vector3 scale = t.lossyScale();
    // The x scale alone stands for the whole object and scales spawn radius, speed and size. The
    // absolute value keeps a mirrored object from giving negative sizes.
    const float sizeScale = std::abs(scale.x);
    // The whole budget at the first emission: a pooled effect played again while its last particles still
    // fly would otherwise grow its buffer in the middle of play.
    if (aCount > 0 && maxParticles > 0 && _particles.capacity() < static_cast<std::size_t>(maxParticles))
        _particles.reserve(static_cast<std::size_t>(maxParticles));
    // Particles over the limit are dropped, not queued: with 95 alive, a limit of 100 and a count
    // of 10, five appear.
    for (int i = 0; i < aCount && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Particle p;
        Vector2 offset = Vector2::zero;
        if (shape != ParticleShape::Point) offset = Random::insideUnitCircle() * radius * sizeScale;
        p.position = origin + Vector3(offset);
        float angle = baseAngle;
        if (shape == ParticleShape::Cone || shape == ParticleShape::Circle) {
            // The spread is the full width of the cone, so a coneAngle of 30 turns a particle by
            // at most 15 degrees to either side.
            const float spread = shape == ParticleShape::Circle ? 360.0f : coneAngle;
            angle += Random::Range(-spread * 0.5f, spread * 0.5f);
        }
        const float speed = startSpeed.Pick() * sizeScale;
        p.velocity = Vector2(std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad)) * speed;
        // The floor keeps SizeOf and ColorOf from dividing by zero.
        p.lifetime = std::max(0.01f, startLifetime.Pick());
        p.startSize = startSize.Pick() * sizeScale;
        p.rotation = startRotation.Pick();
        p.angularVelocity = angularVelocity.Pick();
        p.startColor = startColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float aDelta)
{
    // Age and move what is alive.
    const float keep = std::max(0.0f, 1.0f - drag * aDelta);
    for (auto& p : _particles) {
        p.age += aDelta;
        // Velocity changes before position, so this step's gravity already counts in the move
        // below.
        p.velocity = p.velocity * keep + gravity * aDelta;
        p.position = p.position + Vector3(p.velocity * aDelta);
        p.rotation += p.angularVelocity * aDelta;
    }
    // Removing the dead before emitting frees their room under maxParticles for this step's new
    // particles.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_emitting) return;
    float dt = aDelta;
    if (_delayLeft > 0) {
        _delayLeft -= dt;
        if (_delayLeft > 0) return;
        // The time left over after the delay goes into the cycle: with 0.05 seconds to wait and a
        // step of 0.2, emission runs for 0.15.
        dt = -_delayLeft;
        _delayLeft = 0;
        EmitBurstsBetween(-1, 0);
    }
    // A long step is cut at the end of each cycle so that no burst is missed. With duration 1,
    // cycle time 0.75 and 0.5 to spend, 0.25 ends the cycle and, when looping, 0.25 runs in the
    // next.
    while (dt > 0 && _emitting) {
        const float step = std::min(dt, duration - _cycleTime);
        const float from = _cycleTime;
        _cycleTime += step;
        dt -= step;
        EmitBurstsBetween(from, _cycleTime);
        if (rateOverTime > 0) {
            // Fractions of a particle carry over, which keeps the average rate right at any frame
            // rate. At 10 per second, a step of 0.25 owes 2.5, emits 2 and keeps 0.5; the next
            // such step emits 3.
            _rateDebt += rateOverTime * step;
            const int n = static_cast<int>(_rateDebt);
            _rateDebt -= static_cast<float>(n);
            Emit(n);
        }
        // Frame steps add up with rounding: a cycle within a microsecond of its end has ended.
        if (_cycleTime >= duration - 1e-5f) {
            if (loop && duration > 0) {
                _cycleTime = 0;
                // The range tested above starts after the cycle's start time, so bursts at 0 have
                // to be fired here for each new cycle.
                EmitBurstsBetween(-1, 0);
            } else {
                _emitting = false;
            }
        }
        // A step of zero or less uses up no time, so the loop would not end by itself.
        if (step <= 0) break;
    }
}

float ParticleSystem::SizeOf(const Particle& aParticle) const
{
    const float t = Mathf::Clamp01(aParticle.age / aParticle.lifetime);
    // The multiplier is reached at the end of life: a start size of 2 with a multiplier of 0.5 is
    // 1.5 halfway through.
    return aParticle.startSize * Mathf::Lerp(1.0f, endSizeMultiplier, t);
}

Color ParticleSystem::ColorOf(const Particle& aParticle) const
{
    const float t = Mathf::Clamp01(aParticle.age / aParticle.lifetime);
    // The tint starts at white, so a new particle shows its start colour unchanged and reaches
    // start colour times endColor as it dies.
    const Color over = Color::Lerp(Color::white, endColor, t);
    return Color(aParticle.startColor.r * over.r, aParticle.startColor.g * over.g, aParticle.startColor.b * over.b,
                 aParticle.startColor.a * over.a);
}

void ParticleSystem::Draw(DrawContext& aContext)
{
    // The sprite is looked up again only when the field changes, not on each draw.
    if (_spriteLoaded != sprite) {
        _spriteLoaded = sprite;
        _sprite = Sprites::Get(sprite);
    }
    if (!_sprite || _particles.empty()) return;
    // One rasterisation at the largest size a particle starts at; smaller and shrinking particles scale it.
    const float pixels = std::max(1.0f, std::max(startSize.min, startSize.max) * aContext.UniformRasterScale());
    // Past 512 pixels a side the texture stops growing and the quad stretches it.
    const int side = std::clamp(static_cast<int>(std::lround(pixels)), 1, 512);
    const TextureId texture = aContext.SpriteTexture(*_sprite, side, side);
    if (!texture) return;
    for (const auto& p : _particles) {
        const float size = SizeOf(p);
        if (size <= 0) continue;
        const float radians = p.rotation * Mathf::Deg2Rad;
        const float cs = std::cos(radians), sn = std::sin(radians);
        // Rotation and position go into the placement and the quad is centred on its origin, so a
        // particle spins about its own centre. Its z is not used.
        const Affine2 place{cs, sn, -sn, cs, p.position.x, p.position.y};
        DrawContext inner = aContext.Inner(place);
        inner.Quad(texture, Rect(-size * 0.5f, -size * 0.5f, size, size), Vector2(0, 0), Vector2(1, 1), ColorOf(p));
    }
}
