#pragma once
// The merge tutorial: when the first stage has been won it points at the Forge button with only that button
// live, then moves a hand between two items that merge until the player has merged, the control panel held
// locked meanwhile. It keeps no record: it runs whenever stage 1 is won.
//
// The board may change under it (an item sold, dropped on the hero, a purchase that found no room): with no
// pair left to merge it points at the Forge button once more, and when that cannot help or has not helped it
// stands down and frees the board and the panel.
#include <string>

#include "battle/BattleState.h"
#include "core/KeshInject.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"

class BattleMaster;
class Button;
class Cell;
class Game;
class GameControlPanelController;
class MergeBoard;
class TutorialController;

class GameManagerTutorialMerge final : public Component {
public:
    static constexpr float HAND_DELAY = 0.2f;
    // How often a board left without a pair sends the player back to the Forge button.
    static constexpr int MAX_REBUYS = 1;

    enum class Step { Waiting, PointingAtForge, Settling, ShowingDrag };

    int fontSize = 70;
    float showDelay = 0.0f;
    // Lets the bought item land (the board's spawn animation) before the pair is looked for.
    float settleTime = 0.3f;
    Vector3 mergeTextOffset{1, 1, 0};
    Vector3 buyTextOffset{0, 1, 0};
    Color textColor = Color::white;
    std::string buyText = "tutorial.buy";
    std::string mergeText = "tutorial.merge";

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Step step() const { return _step; }

    // Two items that merge, the first to be dragged onto the second; the earliest such pair in board order.
    struct Pair {
        Ref<Cell> from;
        Ref<Cell> to;
        explicit operator bool() const { return from && to; }
        bool operator==(const Pair& aOther) const { return from == aOther.from && to == aOther.to; }
    };
    static Pair FindPair(const MergeBoard& aBoard);

private:
    void OnStageCompleted();
    void OnBattleStateChanged(BattleState aState);
    Routine ShowAfterDelay();
    void PointToForge(bool aLockBoard);
    void OnBuyDone();
    Routine LockAndShowDrag();
    void PointAtPair(const Pair& aPair);
    void OnDragStart();
    void OnDragEnd();
    void OnBoardChanged();
    void OnItemMerged(Cell& aCell);
    void Recheck();
    void Mend();
    void StandDown();
    void ListenToBoard(bool aListen);
    void StopWaiting();
    bool CanBuy() const;
    Button* ForgeButton() const;
    TutorialController* Tutorial() const;
    GameControlPanelController* ControlPanel() const;

    Inject<BattleMaster> _battleMaster;
    Inject<MergeBoard> _mergeBoard;
    Inject<Game> _game;
    RoutineHandle _routine;
    Step _step = Step::Waiting;
    Pair _pair;
    int _rebuys = 0;
    bool _dragging = false;
    bool _listensToBoard = false;
    // Each drops its connection with this component.
    Subscription _subEventBattleStateChanged;
    Subscription _subEventBoardChanged;
    Subscription _subEventDragEnd;
    Subscription _subEventDragStart;
    Subscription _subEventItemMerged;
    Subscription _subEventStageCompleted;
};
