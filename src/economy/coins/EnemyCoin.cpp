/*
 * Flies a fixed set of coin images and counts them home. Awake makes the images once; each use
 * then calls Init for the target and callback, and Claim to start the flights. Every landing
 * passes through OnCoinArrived, which calls the payer and hands the object back to its pool when
 * the count is full.
 */
#include "economy/coins/EnemyCoin.h"

#include "economy/CoinFlight.h"
#include "platform/Instantiate.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "pools/PoolObject.h"

void EnemyCoin::DeclareFields(Fields& f)
{
    f.Authored("poolObject", poolObject).Authored("coinsCount", coinsCount).Authored("coinIcon", coinIcon);
    f.Authored("explodeRadius", explodeRadius);
    flight.DeclareFields(f);
    f.RunTime("_coinsCollected", _coinsCollected);
}

void EnemyCoin::Awake()
{
    Image* icon = coinIcon.Get();
    if (!icon) return;
    SceneObject* parent = icon->gameObject().parent();
    for (int i = 0; i < coinsCount; ++i) {
        SceneObject& copy = Instantiate(icon->gameObject(), parent);
        copy.SetActive(false);
        _coins.emplace_back(copy.GetComponent<Image>());
    }
    // The icon is only the pattern for the copies and never flies, so it is hidden.
    icon->gameObject().SetActive(false);
}

void EnemyCoin::Init(Transform* aCoinsTarget, CoinReached aCoinReachedCallback)
{
    _coinTarget = Ref<Transform>(aCoinsTarget);
    _coinTargetReached = std::move(aCoinReachedCallback);
}

void EnemyCoin::Claim(float aStartDelay)
{
    // The object is reused, so the count left by the previous burst has to be cleared before new
    // landings are added.
    _coinsCollected = 0;
    // Without coin images nothing would ever arrive, and the object would never go back to its pool.
    if (_coins.empty()) {
        if (PoolObject* pool = poolObject.Get()) pool->OnObjectReset();
        return;
    }
    for (int i = 0; i < static_cast<int>(_coins.size()); ++i) Fly(i, aStartDelay);
}

void EnemyCoin::Fly(int aIndex, float aStartDelay)
{
    Image* coin = _coins[static_cast<std::size_t>(aIndex)].Get();
    if (!coin) return;
    // On the ring's edge, so the burst reads as a ring rather than a blob.
    Vector2 direction = Random::insideUnitCircle().normalized();
    // A point at the exact centre has no direction, so it goes right. Otherwise (0.3, 0.4) becomes
    // (0.6, 0.8), and a radius of 160 puts the coin at (96, 128), exactly 160 away.
    if (direction.sqrMagnitude() == 0.0f) direction = Vector2(1, 0);
    Ref<EnemyCoin> self(this);
    CoinFlight::Fly(*this, *coin, direction * explodeRadius, aStartDelay, aIndex, flight, _coinTarget, [self] {
                        if (EnemyCoin* owner = self.Get()) owner->OnCoinArrived();
                    });
}

void EnemyCoin::OnCoinArrived()
{
    // The payer is called before the count goes up, so the last coin is paid before the object
    // returns to its pool.
    if (_coinTargetReached) _coinTargetReached();
    ++_coinsCollected;
    if (_coinsCollected == static_cast<int>(_coins.size()))
        if (PoolObject* pool = poolObject.Get()) pool->OnObjectReset();
}
