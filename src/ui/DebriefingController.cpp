/*
 * Runs a claim from the click to the caller's callback. The view's EventClaim starts a routine on
 * the view, which adds the reward to the in-game counter and, after the closing delay, raises the
 * controller's own EventClaim. The subscription to the view is made on the first Show and dropped
 * by Hide, so a claim is heard only in between.
 */
#include "ui/DebriefingController.h"

#include "economy/RewardCoin.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/FindUi.h"
#include "ui/InGameController.h"
#include "ui/Menu.h"
#include "ui/widgets/IntVariableUIEffect.h"
#include "platform/Text.h"

namespace {
IntVariableUIEffect* CoinCounter(Game* aGame)
{
    InGameController* inGame = FindUi<InGameController>(aGame);
    return inGame ? inGame->GetCoin() : nullptr;
}
} // namespace

void DebriefingController::Init()
{
    CreateView(*this, "UI/DebriefingView/DebriefingView");
    DebriefingView* v = view();
    if (!v) return;
    v->HideView(true);
    // The in-game screen is made before this one.
    IntVariableUIEffect* counter = CoinCounter(game());
    RewardCoin* coins = v->rewardCoin.Get();
    if (!coins || !counter) return;
    Image* icon = counter->icon.Get();
    Ref<IntVariableUIEffect> target(counter);
    // The callback holds a Ref and checks it on each call, because the counter belongs to another
    // screen and may be gone by the time the coins arrive.
    coins->Init(icon ? &icon->transform() : nullptr, [target] {
        if (IntVariableUIEffect* c = target.Get()) c->Animate();
    });
}

void DebriefingController::Show(bool aInstant)
{
    DebriefingView* v = view();
    if (!v || !v->IsHidden()) return;
    if (Button* b = v->claimButton.Get()) b->interactable = true;
    v->AddClaimListener();
    v->ShowView(aInstant);
    if (!_subscribed) {
        _subEventClaim = v->EventClaim.Connect(this, &DebriefingController::ClaimHandler);
        _subscribed = true;
    }
}

void DebriefingController::Hide(bool aInstant)
{
    DebriefingView* v = view();
    if (!v || !v->IsVisible()) return;
    v->HideView(aInstant);
    if (_subscribed) {
        _subEventClaim.Reset();
        _subscribed = false;
    }
}

DebriefingController& DebriefingController::SetReward(int aValue)
{
    // Kept even without a view. Claim reads it one second after the click, so a change before then
    // alters the amount added.
    _coins = aValue;
    if (DebriefingView* v = view())
        if (RewardCoin* coins = v->rewardCoin.Get())
            if (Text* amount = coins->amountText.Get()) amount->SetText(ToText(aValue));
    return *this;
}

DebriefingController& DebriefingController::OnClaim(std::function<void()> aCallback)
{
    _claimEvent = std::move(aCallback);
    return *this;
}

void DebriefingController::ClaimHandler()
{
    if (DebriefingView* v = view()) v->StartRoutine(Claim());
}

// With a closeDelay of 3, the counter gets the reward at 1 s together with a time of 2 s, and the
// claim ends at 4 s.
Routine DebriefingController::Claim()
{
    DebriefingView* v = view();
    const float closeDelay = v ? v->closeDelay : 3.0f;
    co_yield WaitSeconds{1.0f};
    if (IntVariableUIEffect* counter = CoinCounter(game())) counter->AddValue(_coins, closeDelay - 1.0f);
    co_yield WaitSeconds{closeDelay};
    EventClaim.Invoke();
    // Emptied before the call, so it runs once per OnClaim, and a callback that sets a new one
    // does not lose it.
    if (auto callback = std::exchange(_claimEvent, nullptr)) callback();
}
