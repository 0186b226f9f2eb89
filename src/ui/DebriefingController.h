#pragma once
// The reward screen's controller: shows a coin reward, and on claim flies the coins to the in-game counter,
// which counts the reward into the money. Show acts only on a hidden view and Hide only on a shown one.
#include <functional>

#include "platform/Event.h"
#include "platform/Routine.h"
#include "ui/DebriefingView.h"
#include "ui/ViewController.h"

class DebriefingController final : public ViewController<DebriefingView> {
public:
    void Init() override;
    void Show(bool aInstant) override;
    void Hide(bool aInstant) override;
    DebriefingController& SetReward(int aValue);
    DebriefingController& OnClaim(std::function<void()> aCallback);
    int reward() const { return _coins; }

    OwnedEvent<DebriefingController> EventClaim;

private:
    void ClaimHandler();
    Routine Claim();

    int _coins = 0;
    std::function<void()> _claimEvent;
    bool _subscribed = false;
    // Each drops its connection with this component.
    Subscription _subEventClaim;
};
