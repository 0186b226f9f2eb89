/*
 * Stands between the control panel found in the scene and the rest of the game. Init fetches the
 * canvas, looks for the view under it and shows it at once; Show subscribes to the view's button
 * events, which the handlers pass on as the controller's own, and Hide unsubscribes. The other
 * methods forward to the view or hand out its widgets. They can be called without a view: commands
 * then do nothing, and getters return null or a default position.
 */
#include "ui/GameControlPanelController.h"

#include "core/Game.h"
#include "core/KeshInject.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "ui/AttackButton.h"
#include "ui/GameControlPanelView.h"

void GameControlPanelController::DeclareFields(Fields& aFields) { aFields.Injected(_game).Injected(_canvas); }

void GameControlPanelController::Init()
{
    // Has to come first: the search for the view starts from the injected canvas.
    KeshInject::Inject(*this);
    // The panel is part of the scene, under the game's UI canvas.
    if (Canvas* canvas = _canvas.Get()) _view = canvas->gameObject().GetComponentInChildren<GameControlPanelView>(true);
    if (!_view) {
        // The controller stays usable after this, but with no view its later calls have no effect.
        Log::Error("GameControlPanelController: no control panel view in the scene");
        return;
    }
    Show(true);
}

void GameControlPanelController::Show(bool aInstant)
{
    GameControlPanelView* view = _view.Get();
    if (!view) return;
    _subEventShootButtonDown = view->EventShootButtonDown.Connect(this, &GameControlPanelController::ShootDownHandler);
    _subEventShootButtonUp = view->EventShootButtonUp.Connect(this, &GameControlPanelController::ShootUpHandler);
    _subEventBattle = view->EventBattle.Connect(this, &GameControlPanelController::BattleHandler);
    _subEventShop = view->EventShop.Connect(this, &GameControlPanelController::ShopHandler);
    _subEventOpenChest = view->EventOpenChest.Connect(this, &GameControlPanelController::ChestHandler);
    // Comes after the connections, so an event raised while the panel is appearing already has its
    // listener.
    view->Show(aInstant);
}

void GameControlPanelController::Hide(bool aInstant)
{
    GameControlPanelView* view = _view.Get();
    if (!view) return;
    // Dropped before the view starts to hide, so presses made during the hide no longer reach the
    // game. This includes a release: if the shoot button is held when Hide is called,
    // onShootButtonUp does not follow through this subscription.
    _subEventShootButtonDown.Reset();
    _subEventShootButtonUp.Reset();
    _subEventBattle.Reset();
    _subEventShop.Reset();
    _subEventOpenChest.Reset();
    view->Hide(aInstant);
}

void GameControlPanelController::Destroy()
{
    // The leading :: picks the free function; a plain Destroy would find this method instead.
    if (GameControlPanelView* view = _view.Get()) ::Destroy(&view->gameObject());
    // Cleared at once, so later calls take the path without a view.
    _view = Ref<GameControlPanelView>();
}

// Asks for the merge panel only; a change of mode also needs the matching ShowBattlePanel call.
GameControlPanelController& GameControlPanelController::ShowMergePanel(bool aVisible, bool aInstant)
{
    if (GameControlPanelView* view = _view.Get()) view->ShowPanel(view->mergeModePanel.Get(), aVisible, aInstant);
    return *this;
}

GameControlPanelController& GameControlPanelController::ShowBattlePanel(bool aVisible, bool aInstant)
{
    if (GameControlPanelView* view = _view.Get()) view->ShowPanel(view->battleModePanel.Get(), aVisible, aInstant);
    return *this;
}

void GameControlPanelController::LockShootButton(bool aValue)
{
    // The value is the active state itself: true is passed to SetIsActive as true.
    if (AttackButton* button = GetAttackButton()) button->SetIsActive(aValue);
}

// Returns the live transform rather than a point, so the caller can read the place when it needs
// it; null without a view or target.
Transform* GameControlPanelController::GetCoinPosition() const
{
    GameControlPanelView* view = _view.Get();
    return view ? view->coinMoveTarget.Get() : nullptr;
}

void GameControlPanelController::ShakeCoin()
{
    if (GameControlPanelView* view = _view.Get()) view->ShakeCoin();
}

void GameControlPanelController::SetMPSValue(int aMoneyPerSeconds)
{
    if (GameControlPanelView* view = _view.Get()) view->SetMPSValue(aMoneyPerSeconds);
}

void GameControlPanelController::SetChestsCount(int aValue)
{
    if (GameControlPanelView* view = _view.Get()) view->SetChestsCount(aValue);
}

Vector2 GameControlPanelController::GetChestPosition() const
{
    GameControlPanelView* view = _view.Get();
    const Button* chest = view ? view->chestButton.Get() : nullptr;
    // A caller cannot tell this default from a real chest at the same coordinates.
    if (!chest) return {};
    const Vector3 p = chest->transform().position();
    // Drops the depth: a position of (3, 4, 7) gives (3, 4).
    return {p.x, p.y};
}

Vector2 GameControlPanelController::GetTutorialTextPosition() const
{
    GameControlPanelView* view = _view.Get();
    const Transform* anchor = view ? view->tutorialTextPosition.Get() : nullptr;
    // Same fallback as GetChestPosition when the view or its anchor is missing.
    if (!anchor) return {};
    const Vector3 p = anchor->position();
    return {p.x, p.y};
}

void GameControlPanelController::AnimateChest()
{
    if (GameControlPanelView* view = _view.Get()) view->AnimateChest();
}

void GameControlPanelController::StartChestCooldown(float aCooldown)
{
    if (GameControlPanelView* view = _view.Get()) view->StartChestCooldown(aCooldown);
}

// Null without a view or a shoot button, so callers check the result as LockShootButton does.
AttackButton* GameControlPanelController::GetAttackButton() const
{
    GameControlPanelView* view = _view.Get();
    return view ? view->shootButton.Get() : nullptr;
}

Button* GameControlPanelController::GetGenerateButton() const
{
    GameControlPanelView* view = _view.Get();
    return view ? view->generateButton.Get() : nullptr;
}
