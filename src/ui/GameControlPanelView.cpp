/*
 * Passes presses on the bottom panel's widgets on as the view's own events, and runs the tweens of
 * its panels, coin and chest. Show connects the widget listeners and Hide drops them, so presses
 * are relayed between those two calls. Widget references are looked up at each use and a null one
 * is skipped, which lets the rest of the view go on working without it. The chest's cooldown is
 * timed by the ring's tween: its completion, not a separate timer, unlocks the chest.
 */
#include "ui/GameControlPanelView.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AttackButton.h"
#include "platform/Text.h"
#include "util/TweenRotate.h"
#include "ui/widgets/MoneyText.h"

void GameControlPanelView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("switchPanelDuration", switchPanelDuration)
        .Authored("switchPanelEase", switchPanelEase)
        .Authored("shootButton", shootButton)
        .Authored("battleButton", battleButton)
        .Authored("shopButton", shopButton)
        .Authored("chestButton", chestButton)
        .Authored("generateButton", generateButton)
        .Authored("mergeModePanel", mergeModePanel)
        .Authored("battleModePanel", battleModePanel)
        .Authored("coinMoveTarget", coinMoveTarget)
        .Authored("coinImage", coinImage)
        .Authored("mpsText", mpsText)
        .Authored("chestCountText", chestCountText)
        .Authored("chestImage", chestImage)
        .Authored("chestProgress", chestProgress)
        .Authored("chestTween", chestTween)
        .Authored("tutorialTextPosition", tutorialTextPosition);
}

void GameControlPanelView::Show(bool aInstant)
{
    if (AttackButton* shoot = shootButton.Get()) {
        _subEventPointerDown = shoot->EventPointerDown.Connect(this, &GameControlPanelView::OnShootDown);
        _subEventPointerUp = shoot->EventPointerUp.Connect(this, &GameControlPanelView::OnShootUp);
    }
    if (Button* b = battleButton.Get()) _subOnClickOnBattle = b->onClick.Connect(this, &GameControlPanelView::OnBattle);
    if (Button* b = shopButton.Get()) _subOnClickOnShop = b->onClick.Connect(this, &GameControlPanelView::OnShop);
    if (Button* b = chestButton.Get()) _subOnClickOnChest = b->onClick.Connect(this, &GameControlPanelView::OnChest);
    ShowChestRing(false);
    ShowView(aInstant);
}

void GameControlPanelView::Hide(bool aInstant)
{
    _subEventPointerDown.Reset();
    _subEventPointerUp.Reset();
    _subOnClickOnBattle.Reset();
    _subOnClickOnShop.Reset();
    _subOnClickOnChest.Reset();
    HideView(aInstant);
}

// Kills the running fade first, so that a quick switch back never has two tweens driving the same
// alpha. A null panel is ignored.
void GameControlPanelView::ShowPanel(CanvasGroup* aPanel, bool aValue, bool aInstant)
{
    if (!aPanel) return;
    Tweens::Kill(aPanel);
    if (aValue) {
        aPanel->gameObject().SetActive(true);
        if (aInstant) {
            aPanel->alpha = 1.0f;
            return;
        }
        // A fade-in starts from 0 even when it cuts a fade-out short: a panel caught at 0.4 drops
        // to 0 and then climbs to 1.
        aPanel->alpha = 0.0f;
        DOFade(*aPanel, 1.0f, switchPanelDuration).SetEase(switchPanelEase);
        return;
    }
    if (aInstant) {
        aPanel->alpha = 0.0f;
        aPanel->gameObject().SetActive(false);
        return;
    }
    // The object is switched off at the end of the fade, since doing it earlier would cut the fade
    // from sight. The Ref lets the callback notice that the panel has gone by then.
    Ref<CanvasGroup> panel(aPanel);
    DOFade(*aPanel, 0.0f, switchPanelDuration).SetEase(switchPanelEase).OnComplete([panel] {
        if (CanvasGroup* p = panel.Get()) p->gameObject().SetActive(false);
    });
}

void GameControlPanelView::ShakeCoin()
{
    Transform* coin = coinImage.Get();
    if (!coin) return;
    // Both halves of the pulse aim at fixed scales, 1.2 and then 1, so coins landing in quick
    // succession restart it without the growth adding up.
    DOKill(*coin);
    Ref<Transform> target(coin);
    DOScale(*coin, COIN_PULSE_SCALE, COIN_PULSE_DURATION).SetEase(Ease::OutSine).OnComplete([target] {
        if (Transform* t = target.Get()) DOScale(*t, 1.0f, COIN_PULSE_DURATION).SetEase(Ease::InSine);
    });
}

void GameControlPanelView::SetMPSValue(int aMoneyPerSeconds)
{
    if (Text* text = mpsText.Get()) text->SetText(MoneyText::Digits(aMoneyPerSeconds));
}

void GameControlPanelView::SetChestsCount(int aValue)
{
    if (Button* chest = chestButton.Get()) chest->gameObject().SetActive(aValue > 0);
    if (Text* text = chestCountText.Get()) text->SetText(ToText(aValue));
}

// Two yoyo loops make one pulse: up to scale 2 in 0.2 s and back in another 0.2 s. The id limits
// the kill to this pulse, leaving other tweens on the same transform alone.
void GameControlPanelView::AnimateChest()
{
    Image* chest = chestImage.Get();
    if (!chest) return;
    Transform& t = chest->transform();
    Tweens::Kill(&t, "GameControlPanelView.ChestPulse");
    DOScale(t, CHEST_PULSE_SCALE, CHEST_PULSE_DURATION)
        .SetEase(Ease::InSine)
        .SetLoops(2, LoopType::Yoyo)
        .SetId("GameControlPanelView.ChestPulse");
}

void GameControlPanelView::StartChestCooldown(float aCooldown)
{
    SetChestLocked(true);
    Image* ring = chestProgress.Get();
    // Without a ring there is no tween to end the cooldown, so the lock is lifted at once rather
    // than left on for good.
    if (!ring) {
        SetChestLocked(false);
        return;
    }
    Tweens::Kill(ring);
    ring->fillAmount = 1.0f;
    ShowChestRing(true);
    Ref<GameControlPanelView> self(this);
    // Linear easing makes the ring show the true share of time left: with a cooldown of 10 seconds
    // it is half full after 5.
    DOFillAmount(*ring, 0.0f, aCooldown).SetEase(Ease::Linear).OnComplete([self] {
        if (GameControlPanelView* view = self.Get()) {
            view->SetChestLocked(false);
            view->ShowChestRing(false);
        }
    });
}

// Keeps the flag, the button and the wobble in step. Change the lock through here, or
// chestLocked() will disagree with what the player can press.
void GameControlPanelView::SetChestLocked(bool aLocked)
{
    _chestLocked = aLocked;
    if (Button* chest = chestButton.Get()) chest->SetInteractable(!aLocked);
    if (TweenRotate* wobble = chestTween.Get()) wobble->SetEnabled(!aLocked);
}

void GameControlPanelView::ShowChestRing(bool aVisible)
{
    if (Image* ring = chestProgress.Get()) ring->gameObject().SetActive(aVisible);
}
