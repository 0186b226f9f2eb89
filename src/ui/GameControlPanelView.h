#pragma once
// The always-present bottom panel of the play screen: the merge-mode panel (generate, shop, chest with its
// counter and cooldown ring, coin counter and its target for flying coins, idle income) and the battle-mode
// panel (the attack button), cross-fading with the battle state.
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/tween/Easing.h"
#include "ui/UIView.h"

class AttackButton;
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
class TweenRotate;

class GameControlPanelView final : public UIView {
public:
    static constexpr float COIN_PULSE_SCALE = 1.2f;
    static constexpr float COIN_PULSE_DURATION = 0.1f;
    static constexpr float CHEST_PULSE_SCALE = 2.0f;
    static constexpr float CHEST_PULSE_DURATION = 0.2f;

    OwnedEvent<GameControlPanelView> EventShootButtonDown;
    OwnedEvent<GameControlPanelView> EventShootButtonUp;
    OwnedEvent<GameControlPanelView> EventBattle;
    OwnedEvent<GameControlPanelView> EventShop;
    OwnedEvent<GameControlPanelView> EventOpenChest;

    float switchPanelDuration = 0.2f;
    Ease switchPanelEase = Ease::InSine;
    Ref<AttackButton> shootButton;
    Ref<Button> battleButton;
    Ref<Button> shopButton;
    Ref<Button> chestButton;
    Ref<Button> generateButton;
    Ref<CanvasGroup> mergeModePanel;
    Ref<CanvasGroup> battleModePanel;
    Ref<Transform> coinMoveTarget;
    Ref<Transform> coinImage;
    Ref<Text> mpsText;
    Ref<Text> chestCountText;
    Ref<Image> chestImage;
    Ref<Image> chestProgress;
    Ref<TweenRotate> chestTween;
    Ref<Transform> tutorialTextPosition;

    void DeclareFields(Fields& aFields) override;

    // Adds its listeners to the widgets, hides the cooldown ring, then shows.
    void Show(bool aInstant);
    // Removes its listeners, then hides.
    void Hide(bool aInstant);

    void ShowPanel(CanvasGroup* aPanel, bool aValue, bool aInstant);
    void ShakeCoin();
    void SetMPSValue(int aMoneyPerSeconds);
    void SetChestsCount(int aValue);
    void AnimateChest();
    void StartChestCooldown(float aCooldown);
    bool chestLocked() const { return _chestLocked; }

private:
    void OnShootDown() { EventShootButtonDown.Invoke(); }
    void OnShootUp() { EventShootButtonUp.Invoke(); }
    void OnBattle() { EventBattle.Invoke(); }
    void OnShop() { EventShop.Invoke(); }
    void OnChest() { EventOpenChest.Invoke(); }
    void SetChestLocked(bool aLocked);
    void ShowChestRing(bool aVisible);

    bool _chestLocked = false;
    // Each drops its connection with this component.
    Subscription _subEventPointerDown;
    Subscription _subEventPointerUp;
    Subscription _subOnClickOnBattle;
    Subscription _subOnClickOnChest;
    Subscription _subOnClickOnShop;
};
