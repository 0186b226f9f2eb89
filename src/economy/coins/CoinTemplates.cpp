/*
 * Builds the battle's coin objects in code and registers each under a path and a guid, so that
 * they can be requested like any other resource. Register has to run before the first request for
 * them. The reward object is a small UI tree with its own canvas, while the two effects share the
 * Burst helper and then set their own speed, size and fall.
 */
#include "economy/coins/CoinTemplates.h"

#include "economy/coins/EnemyCoin.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "pools/EffectPoolObject.h"
#include "pools/PoolObject.h"

namespace {
void AddCoinTemplate(const char* aPath, const char* aGuid, Resources::Builder aBuilder)
{
    Resources::Register(aPath, std::move(aBuilder));
    // The guid leads to the path rather than to the builder, so both ways of asking end at the
    // same template.
    Resources::RegisterGuid(aGuid, aPath);
}

ParticleSystem& Burst(SceneObject& aObject, int aCount, Color aStart, Color aEnd)
{
    ParticleSystem& burst = aObject.AddComponent<ParticleSystem>();
    burst.loop = false;
    burst.duration = 0.4f;
    // All particles leave at time zero and the rate of 0 adds none later, so aCount is the full
    // number. The cap leaves 8 spare: 10 particles give a cap of 18.
    burst.bursts = {ParticleBurst{0.0f, aCount}};
    burst.rateOverTime = 0.0f;
    burst.maxParticles = aCount + 8;
    burst.startColor = aStart;
    burst.endColor = aEnd;
    burst.shape = ParticleShape::Circle;
    burst.coneAngle = 360.0f;
    // One step above the coins, 41 against 40, so the particles draw over them.
    burst.sortingOrder = CoinTemplates::REWARD_SORTING_ORDER + 1;
    return burst;
}
} // namespace

void CoinTemplates::Register()
{
    AddCoinTemplate(REWARD_COINS_PATH, REWARD_COINS_GUID, &CoinTemplates::BuildRewardCoins);
    AddCoinTemplate(COINS_EFFECT_PATH, COINS_EFFECT_GUID, &CoinTemplates::BuildCoinsEffect);
    AddCoinTemplate(CHEST_OPEN_EFFECT_PATH, CHEST_OPEN_EFFECT_GUID, &CoinTemplates::BuildChestOpenEffect);
}

std::unique_ptr<SceneObject> CoinTemplates::BuildRewardCoins()
{
    auto root = SceneObject::CreateDormantUI("RewardCoins");
    root->rectTransform()->SetSizeDelta({COIN_SIZE, COIN_SIZE});
    Canvas& canvas = root->AddComponent<Canvas>();
    // Lets this nested canvas sort by its own order instead of its parent's.
    canvas.overrideSorting = true;
    canvas.sortingOrder = REWARD_SORTING_ORDER;
    PoolObject& pool = root->AddComponent<PoolObject>();

    auto icon = SceneObject::CreateDormantUI("Coin");
    icon->rectTransform()->SetSizeDelta({COIN_SIZE, COIN_SIZE});
    Image& image = icon->AddComponent<Image>();
    // Content without the battle art (tests) still gets a working burst.
    image.sprite = Sprites::Exists(COIN_SPRITE) ? Sprites::Get(COIN_SPRITE) : nullptr;
    image.preserveAspect = true;
    // Coins in flight must not catch taps meant for the controls beneath them.
    image.raycastTarget = false;
    SceneObject& iconObject = root->AddChild(std::move(icon));

    // Added last, once the pool component and the icon it refers to exist. The icon has to be set
    // before EnemyCoin's Awake runs, because Awake copies it and makes no images without it.
    EnemyCoin& coin = root->AddComponent<EnemyCoin>();
    coin.poolObject = Ref<PoolObject>(&pool);
    coin.coinIcon = iconObject.GetComponent<Image>();
    return root;
}

std::unique_ptr<SceneObject> CoinTemplates::BuildCoinsEffect()
{
    auto root = SceneObject::CreateDormant("CoinsEffect");
    root->AddComponent<EffectPoolObject>();
    // The end colour has zero alpha, so the sparks fade out instead of vanishing at full strength.
    ParticleSystem& sparks = Burst(*root, 10, Color(1.0f, 0.85f, 0.3f, 1.0f), Color(1.0f, 0.6f, 0.15f, 0.0f));
    sparks.startLifetime = {0.25f, 0.45f};
    sparks.startSpeed = {120.0f, 280.0f};
    sparks.startSize = {14.0f, 26.0f};
    sparks.radius = 12.0f;
    sparks.gravity = Vector2(0.0f, -300.0f);
    sparks.drag = 3.0f;
    sparks.sprite = "fx/spark";
    return root;
}

std::unique_ptr<SceneObject> CoinTemplates::BuildChestOpenEffect()
{
    auto root = SceneObject::CreateDormant("ChestOpenEffect");
    root->AddComponent<EffectPoolObject>();
    ParticleSystem& stars = Burst(*root, 18, Color(1.0f, 0.95f, 0.6f, 1.0f), Color(1.0f, 0.8f, 0.3f, 0.0f));
    // Replaces the 0.4 that Burst set. Emission is unchanged, since the single burst still fires
    // at time zero.
    stars.duration = 0.6f;
    stars.startLifetime = {0.4f, 0.7f};
    stars.startSpeed = {220.0f, 480.0f};
    stars.startSize = {18.0f, 34.0f};
    stars.radius = 30.0f;
    stars.gravity = Vector2(0.0f, -600.0f);
    stars.drag = 2.0f;
    stars.sprite = "fx/star";
    return root;
}
