#pragma once
// The control panel's logic: turns the view's buttons into the game's events (shoot, battle, shop, chest),
// switches the mode panels with the battle and offers the places and widgets other parts aim at.
#include "platform/Event.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "ui/GameControlPanelView.h"
#include "ui/IController.h"

class AttackButton;
class Button;
class Canvas;
class Game;

class Transform;

class GameControlPanelController final : public IController {
public:
    OwnedEvent<GameControlPanelController> onShootButtonDown;
    OwnedEvent<GameControlPanelController> onShootButtonUp;
    OwnedEvent<GameControlPanelController> onBattleClick;
    OwnedEvent<GameControlPanelController> onShopClick;
    OwnedEvent<GameControlPanelController> onChestClick;

    void DeclareFields(Fields& aFields);

    void Init() override;
    void Show(bool aInstant) override;
    void Hide(bool aInstant) override;
    void Destroy() override;

    GameControlPanelView* view() const { return _view.Get(); }

    GameControlPanelController& ShowMergePanel(bool aVisible, bool aInstant);
    GameControlPanelController& ShowBattlePanel(bool aVisible, bool aInstant);
    void LockShootButton(bool aValue);
    Transform* GetCoinPosition() const;
    void ShakeCoin();
    void SetMPSValue(int aMoneyPerSeconds);
    void SetChestsCount(int aValue);
    Vector2 GetChestPosition() const;
    Vector2 GetTutorialTextPosition() const;
    void AnimateChest();
    void StartChestCooldown(float aCooldown);
    AttackButton* GetAttackButton() const;
    Button* GetGenerateButton() const;

    // The attack button went down or up, as its view reports it.
    void ShootDownHandler() { onShootButtonDown.Invoke(); }
    void ShootUpHandler() { onShootButtonUp.Invoke(); }

private:
    void BattleHandler() { onBattleClick.Invoke(); }
    void ShopHandler() { onShopClick.Invoke(); }
    void ChestHandler() { onChestClick.Invoke(); }

    Ref<GameControlPanelView> _view;
    Inject<Game> _game;
    Inject<Canvas> _canvas;
    // Each drops its connection with this component.
    Subscription _subEventBattle;
    Subscription _subEventOpenChest;
    Subscription _subEventShootButtonDown;
    Subscription _subEventShootButtonUp;
    Subscription _subEventShop;
};
