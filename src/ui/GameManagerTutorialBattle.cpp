/*
 * Runs the attack-button hints as a chain of events, with _step recording how far it has come. A
 * completed room starts a delay, the delay leads to the pointing hand, the click on the button
 * leads to listening for the hero's lack of energy, and that event brings the release text. Each
 * link subscribes to the next one when it is reached. A change of battle state can cut the chain
 * short, and Unsubscribe returns it to Waiting.
 */
#include "ui/GameManagerTutorialBattle.h"

#include "battle/BattleMaster.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Game.h"
#include "platform/Color.h"
#include "platform/Fields.h"
#include "platform/Vector2.h"
#include "ui/AttackButton.h"
#include "ui/FindUi.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"
#include "ui/TutorialController.h"

void GameManagerTutorialBattle::DeclareFields(Fields& aFields)
{
    aFields.Authored("fontSize", fontSize).Authored("showDelay", showDelay).Injected(_battleMaster).Injected(_game);
}

// Injection has to come before OnEnable, which subscribes through _battleMaster and would connect
// nothing if it were still empty.
void GameManagerTutorialBattle::Awake() { KeshInject::InjectMono(*this); }

void GameManagerTutorialBattle::OnEnable()
{
    if (BattleMaster* battle = _battleMaster.Get()) {
        _subEventRoomCompleted = battle->EventRoomCompleted.Connect(this, &GameManagerTutorialBattle::OnRoomCompleted);
        _subEventBattleStateChanged =
            battle->EventBattleStateChanged.Connect(this, &GameManagerTutorialBattle::OnBattleStateChanged);
    }
}

void GameManagerTutorialBattle::OnDisable()
{
    _subEventRoomCompleted.Reset();
    _subEventBattleStateChanged.Reset();
    Unsubscribe();
}

TutorialController* GameManagerTutorialBattle::Tutorial() const
{
    Game* game = _game.Get();
    return FindUi<TutorialController>(game);
}

GameControlPanelController* GameManagerTutorialBattle::ControlPanel() const
{
    Game* game = _game.Get();
    return FindUi<GameControlPanelController>(game);
}

// Falls back to the origin when there is no control panel.
Vector3 GameManagerTutorialBattle::TextPosition() const
{
    const GameControlPanelController* panel = ControlPanel();
    const Vector2 at = panel ? panel->GetTutorialTextPosition() : Vector2();
    return {at.x, at.y, 0};
}

void GameManagerTutorialBattle::OnRoomCompleted()
{
    const BattleMaster* battle = _battleMaster.Get();
    if (!battle || battle->Stage() != 1 || battle->Room() != 1) return;
    // A delay still pending is replaced, so two completions close together give one hint.
    if (_routine) StopRoutine(_routine);
    _routine = StartRoutine(ShowAfterDelay());
}

Routine GameManagerTutorialBattle::ShowAfterDelay()
{
    co_yield WaitSeconds{showDelay};
    // The wait is over, so the handle is cleared and a later battle change does not try to stop
    // it.
    _routine = {};
    PointToAttackButton();
}

void GameManagerTutorialBattle::PointToAttackButton()
{
    // A fight through stage 1 again starts afresh, whatever the last one left.
    Unsubscribe();
    TutorialController* tutorial = Tutorial();
    GameControlPanelController* panel = ControlPanel();
    AttackButton* attack = panel ? panel->GetAttackButton() : nullptr;
    // Leaves the step at Waiting, as Unsubscribe set it, when there is nothing to point with or
    // at.
    if (!tutorial || !attack) return;
    _step = Step::PointingAtAttackButton;
    // The tutorial controller holds this callback, which may outlast the component, so it goes
    // through a Ref.
    Ref<GameManagerTutorialBattle> self(this);
    tutorial
        ->OnClick([self] {
            if (GameManagerTutorialBattle* s = self.Get()) s->OnFirstStepDone();
        })
        .PointToAttackButton(*attack, HAND_DELAY);
    tutorial->ShowText(TextPosition(), TAP_TEXT, Color::white, fontSize);
}

void GameManagerTutorialBattle::OnFirstStepDone()
{
    _step = Step::WaitingForOutOfEnergy;
    const BattleMaster* battle = _battleMaster.Get();
    // The first player character counts as the hero. With an empty list there is nobody to listen
    // to and no release hint follows.
    CharacterMaster* hero = battle && !battle->PlayerCharacters().empty() ? battle->PlayerCharacters()[0].Get() : nullptr;
    if (!hero) return;
    _hero = hero;
    _subEventOutOfEnergy = hero->EventOutOfEnergy.Connect(this, &GameManagerTutorialBattle::OnOutOfEnergy);
}

void GameManagerTutorialBattle::OnOutOfEnergy()
{
    const BattleMaster* battle = _battleMaster.Get();
    // Returns before the reset below, so the subscription survives stage 2 and a later event in
    // another stage can still bring the hint.
    if (battle && battle->Stage() == 2) return;
    // From here the hint is shown once: further energy events find no listener.
    _subEventOutOfEnergy.Reset();
    _hero = nullptr;
    GameControlPanelController* panel = ControlPanel();
    TutorialController* tutorial = Tutorial();
    if (!panel || !tutorial) return;
    _step = Step::ShowingRelease;
    _subOnShootButtonUp = panel->onShootButtonUp.Connect(this, &GameManagerTutorialBattle::OnShootUp);
    _listensToRelease = true;
    tutorial->ShowText(TextPosition(), RELEASE_TEXT, Color::white, fontSize);
}

// Also called by OnBattleStateChanged to take the hint down when the fight ends, so it must not
// assume that the button was really let go.
void GameManagerTutorialBattle::OnShootUp()
{
    _subOnShootButtonUp.Reset();
    _listensToRelease = false;
    _step = Step::Waiting;
    if (TutorialController* tutorial = Tutorial()) tutorial->HideText(false);
}

// A fight that ends (won or lost) before the player pressed or let go leaves no hint over the board: the
// attack button is gone. Waiting for the hero to tire goes on into the next fights.
void GameManagerTutorialBattle::OnBattleStateChanged(BattleState aState)
{
    if (aState == BattleState::Battle) return;
    // Stops a hint still in its delay, which would otherwise appear after the fight is over.
    if (_routine) {
        StopRoutine(_routine);
        _routine = {};
    }
    TutorialController* tutorial = Tutorial();
    // WaitingForOutOfEnergy matches neither branch, so its subscription to the hero is kept.
    if (_step == Step::PointingAtAttackButton) {
        _step = Step::Waiting;
        if (tutorial) {
            tutorial->StopPointing();
            tutorial->HideText(false);
        }
    } else if (_step == Step::ShowingRelease) {
        OnShootUp();
    }
}

// Leaves the two battle subscriptions in place, because PointToAttackButton calls this in the
// middle of a run and still needs them.
void GameManagerTutorialBattle::Unsubscribe()
{
    _subEventOutOfEnergy.Reset();
    _hero = nullptr;
    if (_listensToRelease)
        _subOnShootButtonUp.Reset();
    _listensToRelease = false;
    _step = Step::Waiting;
}
