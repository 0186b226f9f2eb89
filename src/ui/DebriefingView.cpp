/*
 * Offers the claim button for a single press: AddClaimListener connects it, and the press disables
 * and disconnects it before passing the claim on.
 */
#include "ui/DebriefingView.h"

#include "economy/RewardCoin.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void DebriefingView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("closeDelay", closeDelay)
        .Authored("title", title)
        .Authored("claimButton", claimButton)
        .Authored("rewardCoin", rewardCoin);
}

void DebriefingView::AddClaimListener()
{
    if (_listening) return;
    _listening = true;
    if (Button* b = claimButton.Get()) _subOnClick = b->onClick.Connect(this, &DebriefingView::OnClaimClick);
}

void DebriefingView::OnClaimClick()
{
    if (Button* b = claimButton.Get()) {
        b->interactable = false;
        _subOnClick.Reset();
    }
    // Lets the next AddClaimListener connect again; without a press the flag and the connection
    // outlast a hide.
    _listening = false;
    EventClaim.Invoke();
    if (RewardCoin* coins = rewardCoin.Get(); coins && coins->gameObject().activeSelf()) coins->Claim(0.0f);
}
