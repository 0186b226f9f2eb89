#pragma once
// One coin of a reward burst: it pops out to its burst point, shakes while it waits its turn, then flies to
// the money counter, shrinking, and comes back home hidden. Shared by the claimed rewards and the enemies'
// coin bursts.
#include <functional>

#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/tween/Easing.h"

class Component;
class Fields;
class Image;
class Transform;

// The timings every coin burst is authored with; its owner declares these fields as its own.
struct CoinFlightTuning {
    float coinsScaleStart = 0.5f;
    float coinsScaleEnd = 0.2f;
    float explodeTweenDuration = 0.5f;
    Ease explodeTweenEase = Ease::InSine;
    float moveTweenDelay = 0.5f;
    float moveTweenDuration = 1.0f;
    Ease moveTweenEase = Ease::InSine;
    // Each coin waits this much longer than the one before it.
    float betweenCoinsInterval = 0.06f;

    void DeclareFields(Fields& aFields);
};

class CoinFlight {
public:
    static constexpr float SHAKE_STRENGTH = 4;
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90;

    // aIndex staggers the coins; aArrived runs as the coin reaches the target. The flight stops quietly
    // when aOwner or the coin goes away.
    static void Fly(const Component& aOwner, Image& aCoin, Vector2 aBurst, float aStartDelay, int aIndex,
                    const CoinFlightTuning& aTuning, Ref<Transform> aTarget, std::function<void()> aArrived);
};
