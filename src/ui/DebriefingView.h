#pragma once
// The reward screen: a coin reward with a claim button that can be pressed once per show; the claim bursts
// the coins towards the money counter.
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/UIView.h"

class Button;
class RewardCoin;
class Text;

class DebriefingView final : public UIView {
public:
    void DeclareFields(Fields& aFields) override;

    void AddClaimListener();

    OwnedEvent<DebriefingView> EventClaim;
    float closeDelay = 3.0f;  // seconds from the start of the count to the end of the claim
    Ref<Text> title;
    Ref<Button> claimButton;
    Ref<RewardCoin> rewardCoin;

private:
    void OnClaimClick();

    bool _listening = false;
    // Each drops its connection with this component.
    Subscription _subOnClick;
};
