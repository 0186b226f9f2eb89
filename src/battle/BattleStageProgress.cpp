/*
 * Translates battle events into calls on the progress strip of the in-game screen. Entering the
 * Battle state fills the strip with the current stage's icons, the start of the stage sends it
 * towards the first room, and a completed room opens its marker. This relies on the state change
 * arriving before the start-stage event, the order in which BattleStage::StartBattle raises them.
 * The strip is looked up afresh for each event, and while there is none the event leaves it alone.
 */
#include "battle/BattleStageProgress.h"

#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "core/Game.h"
#include "core/KeshInject.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"
#include "ui/FindUi.h"
#include "ui/InGameController.h"
#include "ui/Menu.h"
#include "ui/StageProgress.h"

void BattleStageProgress::DeclareFields(Fields& aFields) { aFields.Authored("heroData", heroData).Injected(_game); }

void BattleStageProgress::Awake()
{
    KeshInject::InjectMono(*this);
    _battleMaster = GetComponent<BattleMaster>();
}

void BattleStageProgress::OnEnable()
{
    if (BattleMaster* master = _battleMaster.Get()) {
        _subEventBattleStateChanged =
            master->EventBattleStateChanged.Connect(this, &BattleStageProgress::OnBattleStateChanged);
        _subEventStartStage = master->EventStartStage.Connect(this, &BattleStageProgress::OnStartStage);
        _subEventRoomCompleted = master->EventRoomCompleted.Connect(this, &BattleStageProgress::OnRoomCompleted);
    }
}

void BattleStageProgress::OnDisable()
{
    _subEventBattleStateChanged.Reset();
    _subEventStartStage.Reset();
    _subEventRoomCompleted.Reset();
}

InGameController* BattleStageProgress::InGame() const
{
    Game* game = _game.Get();
    return FindUi<InGameController>(game);
}

StageProgress* BattleStageProgress::Strip() const
{
    InGameController* inGame = InGame();
    InGameView* view = inGame ? inGame->view() : nullptr;
    return view ? view->stageProgress.Get() : nullptr;
}

std::vector<const Sprite*> BattleStageProgress::RoomIcons() const
{
    std::vector<const Sprite*> icons;
    const BattleMaster* master = _battleMaster.Get();
    const BattleData* data = master ? master->battleData() : nullptr;
    const StageData* stage = data ? data->GetStage(master->Stage()) : nullptr;
    // No stage data gives an empty list, which the strip is then initialised with.
    if (!stage) return icons;
    // One icon is added per room in fighting order, so a marker's index matches its room's index.
    for (const BattleRoomSpawnData& room : stage->battleEnemies)
        icons.push_back(Sprites::Get(room.roomIcon.empty() ? data->defaultRoomIcon : room.roomIcon));
    return icons;
}

float BattleStageProgress::RoomMoveDuration() const
{
    const BattleMaster* master = _battleMaster.Get();
    const BattleData* data = master ? master->battleData() : nullptr;
    // The speed check also keeps the division below from dividing by zero.
    if (!data || !heroData || heroData->baseSpeed <= 0.0f) return 0.0f;
    // A distance of 1 at a speed of 2 takes 0.5 seconds.
    return data->roomMoveDistance / heroData->baseSpeed;
}

void BattleStageProgress::OnBattleStateChanged(BattleState aState)
{
    InGameController* inGame = InGame();
    if (!inGame) return;
    if (aState != BattleState::Battle) {
        inGame->ShowStageProgress(false);
        return;
    }
    if (StageProgress* strip = Strip()) {
        // Progress is reset and the markers are rebuilt before the strip is shown, so the previous
        // battle's progress does not appear.
        strip->UpdateProgress(0.0f);
        strip->Init(RoomIcons());
    }
    inGame->ShowStageProgress(true);
}

void BattleStageProgress::OnStartStage()
{
    const BattleMaster* master = _battleMaster.Get();
    // Room() counts completed rooms, so adding 1 names the room being approached: 0 completed
    // gives room 1.
    if (StageProgress* strip = Strip(); strip && master) strip->SetStageRoom(master->Room() + 1, RoomMoveDuration());
}

void BattleStageProgress::OnRoomCompleted()
{
    const BattleMaster* master = _battleMaster.Get();
    // The count already includes the room just cleared, while markers count from 0: after the
    // first room it is 1, which opens marker 0.
    if (StageProgress* strip = Strip(); strip && master) strip->OpenRoom(master->Room() - 1);
}
