/*
 * Registers the consumable components by name and three effect templates by path and guid, and
 * builds those effects in code. Both heals go through one Build, which fills a light and a rising
 * particle system from a RisingLight full of numbers. The fire strike is put together by hand from
 * a fireball, a trail and a blast, which MissileFall receives as references. Each root is created
 * dormant and carries a pool component: EffectPoolObject for the heals, LifeTimePoolObject with a
 * fixed time for the strike. Times, particle limits and sorting orders depend on one another, so a
 * change to one number often needs a second.
 */
#include "economy/consumables/ConsumableTemplates.h"

#include "economy/consumables/ConsumableCooldown.h"
#include "economy/consumables/ConsumableCount.h"
#include "economy/consumables/ConsumableDrag.h"
#include "economy/consumables/ConsumableHeal.h"
#include "economy/consumables/ConsumableMaster.h"
#include "economy/consumables/ConsumableMissileStrike.h"
#include "economy/consumables/ConsumableShop.h"
#include "economy/consumables/MissileFall.h"
#include "platform/ComponentRegistry.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "pools/EffectPoolObject.h"
#include "pools/LifeTimePoolObject.h"

namespace {
// The guid is registered as another key for the path, so both lead to the same builder.
void Add(const char* aPath, const char* aGuid, Resources::Builder aBuilder)
{
    Resources::Register(aPath, std::move(aBuilder));
    Resources::RegisterGuid(aGuid, aPath);
}

// A system that fires its particles at once and stops; aLifetime bounds how long they last.
ParticleSystem& Burst(SceneObject& aObject, const char* aSprite, int aCount, MinMaxFloat aLifetime)
{
    ParticleSystem& p = aObject.AddComponent<ParticleSystem>();
    p.loop = false;
    // As long as the longest-lived particle, so a burst at time 0 has faded when it ends:
    // lifetimes of 0.8 to 1.2 give 1.2. A caller that adds a later burst has to lengthen it.
    p.duration = aLifetime.max;
    p.bursts = {ParticleBurst{0.0f, aCount}};
    p.rateOverTime = 0.0f;
    // Four places to spare: 16 flames get 20. That also covers the light of a heal, whose single
    // particle and single echo need 2 of its 5, but a larger second wave needs its own limit.
    p.maxParticles = aCount + 4;
    p.startLifetime = aLifetime;
    p.sprite = aSprite;
    p.sortingOrder = ConsumableTemplates::EFFECT_SORTING_ORDER;
    return p;
}

// The parent takes ownership of the new object; the reference returned is good for as long as the
// parent keeps that child.
SceneObject& Child(SceneObject& aParent, const char* aName)
{
    return aParent.AddChild(SceneObject::CreateDormant(aName));
}

constexpr Color HEAL_LIGHT{0.80f, 1.0f, 0.62f, 1.0f};
constexpr Color HEAL_GREEN{0.36f, 0.75f, 0.29f, 1.0f};
constexpr Color EMBER_LIGHT{1.0f, 0.83f, 0.42f, 1.0f};
constexpr Color EMBER{1.0f, 0.60f, 0.18f, 1.0f};
constexpr Color EMBER_DARK{0.91f, 0.39f, 0.12f, 1.0f};

// A heal's effect: a still light where it takes hold, and particles rising off it.
struct RisingLight {
    const char* name;
    const char* lightSprite;
    // Used for both ends of the lifetime range, so every light lasts exactly this long.
    float lightLifetime;
    float lightSize;
    Color lightStart;
    Color lightEnd;
    // End size as a multiple of lightSize: 180 with a growth of 2 ends at 360.
    float lightGrowth;
    float lightEcho;  // seconds until a second light, or none when negative
    // Has to cover the echo too: in HealAura the second light starts at 0.15 and lives 0.75, so it
    // is gone at 0.90, within the 0.95 given.
    float lightDuration;
    const char* risingName;
    const char* risingSprite;
    int risingCount;
    MinMaxFloat risingLifetime;
    ParticleBurst risingEcho;  // a later wave; none when its count is 0
    // Has to reach the end of the later wave: in HealEffect that starts at 0.18 and lives up to
    // 1.2, so it is over by 1.38, within the 1.4 given.
    float risingDuration;
    // Has to hold both waves at once, as the first is still alive when the second comes:
    // HealEffect needs 10 + 6 = 16 and allows 20.
    int risingMax;
    MinMaxFloat speed;
    MinMaxFloat size;
    MinMaxFloat rotation;
    MinMaxFloat spin;
    // A multiplier on HEAL_LIGHT, which Build sets as the start colour of the rising particles in
    // both heals.
    Color risingEnd;
    float risingShrink;
    float cone;
    float radius;
    // Goes into the y of gravity, so a positive value pushes upwards.
    float lift;
    float drag;
};

// Puts the light on the root and the rising particles on a child. Burst supplies the one-shot
// setup and its defaults, and the look then overrides the duration, the motion and the colours, so
// those lines must stay after the Burst calls.
std::unique_ptr<SceneObject> Build(const RisingLight& aLook)
{
    auto root = SceneObject::CreateDormant(aLook.name);
    root->AddComponent<EffectPoolObject>();

    ParticleSystem& light = Burst(*root, aLook.lightSprite, 1, {aLook.lightLifetime, aLook.lightLifetime});
    // A delay of 0 still adds a second light, at the same moment as the first; only a negative one
    // means none.
    if (aLook.lightEcho >= 0) light.bursts.push_back(ParticleBurst{aLook.lightEcho, 1});
    light.duration = aLook.lightDuration;
    light.startSpeed = {0.0f, 0.0f};
    light.startSize = {aLook.lightSize, aLook.lightSize};
    light.startRotation = {0.0f, 0.0f};
    light.angularVelocity = {0.0f, 0.0f};
    light.startColor = aLook.lightStart;
    light.endColor = aLook.lightEnd;
    light.endSizeMultiplier = aLook.lightGrowth;
    light.shape = ParticleShape::Point;
    light.gravity = Vector2(0.0f, 0.0f);
    // One below the order Burst gave the rising particles, so they are drawn over the light.
    light.sortingOrder = ConsumableTemplates::EFFECT_SORTING_ORDER - 1;

    SceneObject& risingObject = Child(*root, aLook.risingName);
    ParticleSystem& rising = Burst(risingObject, aLook.risingSprite, aLook.risingCount, aLook.risingLifetime);
    if (aLook.risingEcho.count > 0) rising.bursts.push_back(aLook.risingEcho);
    // The pool takes the effect back after the longest duration: the late ones must have faded by then.
    rising.duration = aLook.risingDuration;
    rising.maxParticles = aLook.risingMax;
    rising.startSpeed = aLook.speed;
    rising.startSize = aLook.size;
    rising.startRotation = aLook.rotation;
    rising.angularVelocity = aLook.spin;
    rising.startColor = HEAL_LIGHT;
    rising.endColor = aLook.risingEnd;
    rising.endSizeMultiplier = aLook.risingShrink;
    rising.shape = ParticleShape::Cone;
    rising.coneAngle = aLook.cone;
    rising.radius = aLook.radius;
    rising.gravity = Vector2(0.0f, aLook.lift);  // they float up
    rising.drag = aLook.drag;
    return root;
}

// Towards green as it fades; the colour multiplies the start colour.
constexpr Color HEAL_FADE{HEAL_GREEN.r / HEAL_LIGHT.r, 1.0f, HEAL_GREEN.b / HEAL_LIGHT.b, 0.0f};
constexpr Color WHITE_FADE{1.0f, 1.0f, 1.0f, 0.0f};
} // namespace

void ConsumableTemplates::Register()
{
    // ConsumableEffect has no entry of its own: its pure virtual Use makes it a base that cannot
    // be created, so only the heal and the strike are registered.
    ComponentRegistry::Register<ConsumableMaster>("ConsumableMaster");
    ComponentRegistry::Register<ConsumableDrag>("ConsumableDrag");
    ComponentRegistry::Register<ConsumableCount>("ConsumableCount");
    ComponentRegistry::Register<ConsumableCooldown>("ConsumableCooldown");
    ComponentRegistry::Register<ConsumableHeal>("ConsumableHeal");
    ComponentRegistry::Register<ConsumableMissileStrike>("ConsumableMissileStrike");
    ComponentRegistry::Register<ConsumableShop>("ConsumableShop");
    ComponentRegistry::Register<MissileFall>("MissileFall");
    // Hands over functions, not objects: each builder takes no arguments and makes a new tree on
    // every call.
    Add(HEAL_EFFECT_PATH, HEAL_EFFECT_GUID, &ConsumableTemplates::BuildHealEffect);
    Add(HEAL_AURA_PATH, HEAL_AURA_GUID, &ConsumableTemplates::BuildHealAura);
    Add(FIRE_RAIN_PATH, FIRE_RAIN_GUID, &ConsumableTemplates::BuildFireRainStrike);
}

// Green crosses rising off the hero in a soft glow: any heal shows it.
std::unique_ptr<SceneObject> ConsumableTemplates::BuildHealEffect()
{
    // The glow is over at 0.7 while the crosses may last until 1.38, so it is risingDuration that
    // decides how long the whole effect stays out.
    return Build({.name = "HealEffect",
                  .lightSprite = "fx/glow",
                  .lightLifetime = 0.7f,
                  .lightSize = 300.0f,
                  .lightStart = Color(HEAL_LIGHT.r, HEAL_LIGHT.g, HEAL_LIGHT.b, 0.75f),
                  .lightEnd = WHITE_FADE,
                  .lightGrowth = 1.25f,
                  .lightEcho = -1.0f,
                  .lightDuration = 0.7f,
                  .risingName = "Crosses",
                  .risingSprite = "fx/heal_sparkle",
                  .risingCount = 10,
                  .risingLifetime = {0.8f, 1.2f},
                  .risingEcho = ParticleBurst{0.18f, 6},
                  .risingDuration = 1.4f,
                  .risingMax = 20,
                  .speed = {60.0f, 160.0f},
                  .size = {38.0f, 62.0f},
                  .rotation = {-12.0f, 12.0f},
                  .spin = {-30.0f, 30.0f},
                  .risingEnd = HEAL_FADE,
                  .risingShrink = 0.5f,
                  .cone = 70.0f,
                  .radius = 70.0f,
                  .lift = 140.0f,
                  .drag = 1.2f});
}

// A ring of light spreading over the ground round the hero's feet, and motes lifting from it: the draught
// taking effect. The motes' streaks stand up as they rise.
std::unique_ptr<SceneObject> ConsumableTemplates::BuildHealAura()
{
    // Two rings follow each other 0.15 apart, but the motes come in one wave, since a count of 0
    // switches their echo off. Both ends of the rotation at 90 and no spin keep every streak
    // upright for its whole life.
    return Build({.name = "HealAura",
                  .lightSprite = "fx/heal_aura",
                  .lightLifetime = 0.75f,
                  .lightSize = 180.0f,
                  .lightStart = HEAL_LIGHT,
                  .lightEnd = HEAL_FADE,
                  .lightGrowth = 2.0f,
                  .lightEcho = 0.15f,
                  .lightDuration = 0.95f,
                  .risingName = "Motes",
                  .risingSprite = "fx/spark",
                  .risingCount = 14,
                  .risingLifetime = {0.6f, 1.0f},
                  .risingEcho = ParticleBurst{0.0f, 0},
                  .risingDuration = 1.0f,
                  .risingMax = 18,
                  .speed = {90.0f, 220.0f},
                  .size = {14.0f, 26.0f},
                  .rotation = {90.0f, 90.0f},
                  .spin = {0.0f, 0.0f},
                  .risingEnd = WHITE_FADE,
                  .risingShrink = 0.2f,
                  .cone = 30.0f,
                  .radius = 110.0f,
                  .lift = 120.0f,
                  .drag = 1.0f});
}

// One fireball that drops on its spot, and the blast there: a flash, flames, sparks and smoke.
std::unique_ptr<SceneObject> ConsumableTemplates::BuildFireRainStrike()
{
    auto root = SceneObject::CreateDormant("FireRainStrike");
    // The fall, the longest delay and the smoke: then back to the pool.
    root->AddComponent<LifeTimePoolObject>().lifeTime = 1.7f;

    SceneObject& fireballObject = Child(*root, "Fireball");
    SpriteRenderer& fireball = fireballObject.AddComponent<SpriteRenderer>();
    // A sprite that is not known leaves the fireball undrawn, while the trail and the blast are
    // built all the same.
    fireball.sprite = Sprites::Exists(FIREBALL_SPRITE) ? Sprites::Get(FIREBALL_SPRITE) : nullptr;
    fireball.size = Vector2(150.0f, 150.0f);
    fireball.sortingOrder = EFFECT_SORTING_ORDER + 1;
    // Starts hidden, and the particle systems below have playOnAwake off, so nothing of the strike
    // shows merely because the effect was spawned.
    fireballObject.SetActive(false);

    SceneObject& trailObject = Child(*root, "Trail");
    ParticleSystem& trail = trailObject.AddComponent<ParticleSystem>();
    trail.loop = true;
    trail.playOnAwake = false;
    trail.duration = 1.0f;
    trail.bursts.clear();
    trail.rateOverTime = 90.0f;
    // Emission is by rate alone: 90 a second living at most 0.5 leaves about 45 alive at once,
    // just within this limit. A higher rate or a longer life needs more room.
    trail.maxParticles = 48;
    trail.startLifetime = {0.3f, 0.5f};
    trail.startSpeed = {20.0f, 60.0f};
    trail.startSize = {48.0f, 76.0f};
    trail.startColor = EMBER_LIGHT;
    // Bright while young: they read as flame against the sky, not as smoke.
    trail.endColor = Color(EMBER_DARK.r, EMBER_DARK.g / EMBER_LIGHT.g, EMBER_DARK.b / EMBER_LIGHT.b, 0.25f);
    trail.endSizeMultiplier = 0.25f;
    trail.shape = ParticleShape::Circle;
    trail.radius = 12.0f;
    trail.gravity = Vector2(0.0f, 120.0f);  // embers rise off it as it drops
    trail.sprite = "fx/ember";
    trail.sortingOrder = EFFECT_SORTING_ORDER;

    // The flash sits on the Blast object itself and the flames, sparks and smoke on its children,
    // so the one reference given to MissileFall leads to the root of the whole blast.
    SceneObject& blastObject = Child(*root, "Blast");
    ParticleSystem& flash = Burst(blastObject, "fx/explosion", 2, {0.28f, 0.34f});
    flash.playOnAwake = false;
    flash.startSpeed = {0.0f, 0.0f};
    flash.startSize = {170.0f, 210.0f};
    flash.startColor = EMBER_LIGHT;
    flash.endColor = Color(1.0f, EMBER.g / EMBER_LIGHT.g, EMBER.b / EMBER_LIGHT.b, 0.0f);
    flash.endSizeMultiplier = 1.5f;
    flash.shape = ParticleShape::Point;
    flash.gravity = Vector2(0.0f, 0.0f);
    // The flash and the sparks share the top order, the flames and the fireball come one below,
    // and the trail and the smoke lie at the back.
    flash.sortingOrder = EFFECT_SORTING_ORDER + 2;

    SceneObject& flamesObject = Child(blastObject, "Flames");
    ParticleSystem& flames = Burst(flamesObject, "fx/ember", 16, {0.35f, 0.65f});
    flames.playOnAwake = false;
    flames.startSpeed = {160.0f, 420.0f};
    flames.startSize = {40.0f, 70.0f};
    flames.startColor = EMBER_LIGHT;
    // The same dark ember as the trail's end, but faded out completely. Green is multiplied by
    // 0.39 / 0.83, about 0.47, which brings 0.83 down to 0.39; red needs no division because
    // EMBER_LIGHT has 1 there.
    flames.endColor = Color(EMBER_DARK.r, EMBER_DARK.g / EMBER_LIGHT.g, EMBER_DARK.b / EMBER_LIGHT.b, 0.0f);
    flames.endSizeMultiplier = 0.4f;
    flames.shape = ParticleShape::Cone;
    flames.coneAngle = 160.0f;
    flames.radius = 20.0f;
    // Negative, so the flames are pulled down again after being thrown out, unlike the trail and
    // the smoke, which are lifted.
    flames.gravity = Vector2(0.0f, -300.0f);
    flames.drag = 2.5f;
    flames.sortingOrder = EFFECT_SORTING_ORDER + 1;

    SceneObject& sparksObject = Child(blastObject, "Sparks");
    ParticleSystem& sparks = Burst(sparksObject, "fx/spark", 12, {0.3f, 0.55f});
    sparks.playOnAwake = false;
    sparks.startSpeed = {380.0f, 700.0f};
    sparks.startSize = {22.0f, 36.0f};
    sparks.startColor = Color(1.0f, 0.95f, 0.7f, 1.0f);
    sparks.endColor = Color(1.0f, 0.6f, 0.2f, 0.0f);
    sparks.shape = ParticleShape::Cone;
    sparks.coneAngle = 150.0f;
    sparks.radius = 10.0f;
    // The sparks start fastest and are pulled down hardest of the four systems in the blast, so
    // they fly wide and then drop.
    sparks.gravity = Vector2(0.0f, -900.0f);
    sparks.drag = 2.0f;
    sparks.sortingOrder = EFFECT_SORTING_ORDER + 2;

    SceneObject& smokeObject = Child(blastObject, "Smoke");
    // The longest-lived part of the blast: up to 1.2 of the 1.7 the root is given, which leaves
    // 0.5 for everything before it. Longer smoke or a longer fall needs a larger lifeTime on the
    // root.
    ParticleSystem& smoke = Burst(smokeObject, "fx/smoke", 6, {0.8f, 1.2f});
    smoke.playOnAwake = false;
    smoke.startSpeed = {40.0f, 110.0f};
    smoke.startSize = {70.0f, 110.0f};
    smoke.startColor = Color(0.55f, 0.50f, 0.47f, 0.8f);
    smoke.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    smoke.endSizeMultiplier = 1.8f;
    smoke.shape = ParticleShape::Cone;
    smoke.coneAngle = 120.0f;
    smoke.radius = 30.0f;
    smoke.gravity = Vector2(0.0f, 90.0f);
    smoke.drag = 1.5f;
    smoke.sortingOrder = EFFECT_SORTING_ORDER;

    // Added once the parts it refers to exist. They are owned below the root, and returning the
    // root moves only the pointer to it, so these references stay valid for the caller.
    MissileFall& fall = root->AddComponent<MissileFall>();
    fall.fireball = Ref<Transform>(&fireballObject.transform());
    fall.trail = Ref<ParticleSystem>(&trail);
    fall.blast = Ref<ParticleSystem>(&flash);
    return root;
}
