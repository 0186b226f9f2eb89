#pragma once
// The battle tutorial: once the first room of stage 1 is cleared it points at the attack button ("Tap and
// hold"); after a press it waits for the hero to run out of energy and says "Release" until the button is
// let go. It keeps no record: every fight through stage 1 starts it again.
#include "battle/BattleState.h"
#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"

class BattleMaster;
class CharacterMaster;
class Game;
class GameControlPanelController;
class TutorialController;

class GameManagerTutorialBattle final : public Component {
public:
    static constexpr const char* TAP_TEXT = "tutorial.tap_hold";
    static constexpr const char* RELEASE_TEXT = "tutorial.release";
    static constexpr float HAND_DELAY = 0.2f;

    enum class Step { Waiting, PointingAtAttackButton, WaitingForOutOfEnergy, ShowingRelease };

    int fontSize = 70;
    float showDelay = 1.0f;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Step step() const { return _step; }

private:
    void OnRoomCompleted();
    Routine ShowAfterDelay();
    void PointToAttackButton();
    void OnFirstStepDone();
    void OnOutOfEnergy();
    void OnShootUp();
    void OnBattleStateChanged(BattleState aState);
    // Withdraws from the hero and the attack button, wherever the sequence stood.
    void Unsubscribe();
    Vector3 TextPosition() const;
    TutorialController* Tutorial() const;
    GameControlPanelController* ControlPanel() const;

    Inject<BattleMaster> _battleMaster;
    Inject<Game> _game;
    Ref<CharacterMaster> _hero;
    RoutineHandle _routine;
    Step _step = Step::Waiting;
    bool _listensToRelease = false;
    // Each drops its connection with this component.
    Subscription _subEventBattleStateChanged;
    Subscription _subEventOutOfEnergy;
    Subscription _subEventRoomCompleted;
    Subscription _subOnShootButtonUp;
};
