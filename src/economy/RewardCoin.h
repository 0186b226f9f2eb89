#pragma once
// A reward paid as a burst of coin icons that fly to the money counter while the shown amount counts down.
#include <functional>
#include <vector>

#include "economy/CoinFlight.h"
#include "platform/Component.h"
#include "platform/tween/Easing.h"

class Image;
class Text;
class Transform;

class RewardCoin final : public Component {
public:
    int coinsCount = 10;
    Ref<Image> coinIcon;
    Ref<Text> amountText;
    Ease textTweenEase = Ease::InCirc;
    float explodeRadius = 180;
    CoinFlightTuning flight;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;

    void Init(Transform* aCoinsTarget, std::function<void()> aCoinReachedCallback);
    void Claim(float aStartDelay);

    const std::vector<Ref<Image>>& coins() const { return _coins; }

private:
    void Fly(int aIndex, float aStartDelay);

    std::vector<Ref<Image>> _coins;
    Ref<Transform> _coinTarget;
    std::function<void()> _coinTargetReached;
};
