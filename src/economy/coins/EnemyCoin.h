#pragma once
// A pooled burst of coin icons that spring out to a ring and fly one by one to the money counter; each
// arriving coin calls back (the payer adds money there) and the object returns to its pool after the last.
#include <vector>

#include "economy/CoinFlight.h"
#include "platform/Component.h"
#include "platform/InplaceFunction.h"
#include "platform/tween/Easing.h"

class Image;
class PoolObject;
class Transform;

class EnemyCoin final : public Component {
public:
    Ref<PoolObject> poolObject;
    // Also the divisor of the reward; the number of coin images is fixed on creation.
    int coinsCount = 20;
    Ref<Image> coinIcon;
    float explodeRadius = 160;
    CoinFlightTuning flight;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;

    // Room for what a payer keeps per burst (its references, sound and pay callback) without the heap.
    using CoinReached = InplaceFunction<void(), 192>;
    void Init(Transform* aCoinsTarget, CoinReached aCoinReachedCallback);
    void Claim(float aStartDelay);

    const std::vector<Ref<Image>>& coins() const { return _coins; }
    int coinsCollected() const { return _coinsCollected; }

private:
    void Fly(int aIndex, float aStartDelay);
    void OnCoinArrived();

    std::vector<Ref<Image>> _coins;
    Ref<Transform> _coinTarget;
    CoinReached _coinTargetReached;
    int _coinsCollected = 0;
};
