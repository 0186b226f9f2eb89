#include "battle/scenery/BattleBorder.h"

#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/StageBorder.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "pools/TaskUtil.h"
#include "platform/Text.h"

void BattleBorder::DeclareFields(Fields& aFields) { aFields.Authored("borderSpawnPoint", borderSpawnPoint); }

void BattleBorder::Awake() { _battleMaster = GetComponent<BattleMaster>(); }

void BattleBorder::OnEnable()
{
    if (BattleMaster* master = _battleMaster.Get())
        _subEventBattleStateChanged = master->EventBattleStateChanged.Connect(this, &BattleBorder::OnBattleStateChanged);
}

void BattleBorder::OnDisable()
{
    _subEventBattleStateChanged.Reset();
}

void BattleBorder::OnBattleStateChanged(BattleState aBattleState)
{
    if (aBattleState == BattleState::Idle)
        SpawnBorder().Forget();
    else
        HideBorder();
}

Task<void> BattleBorder::SpawnBorder()
{
    BattleMaster* master = _battleMaster.Get();
    const BattleData* data = master ? master->battleData() : nullptr;
    const StageData* stage = data ? data->GetStage(master->Stage()) : nullptr;
    if (!stage) {
        Log::Error(Format("No border for stage {0}", master ? master->Stage() : 0), this);
        co_return;
    }
    // A second idle state before the first border arrived must not leave two standing.
    const int serial = ++_spawnSerial;
    SceneObject* object = co_await stage->borderReference.InstantiateAsync(borderSpawnPoint ? &borderSpawnPoint->gameObject() : nullptr);
    if (!object) co_return;
    StageBorder* border = object->GetComponent<StageBorder>();
    if (!border) {
        Log::Error("The stage's border template has no StageBorder", this);
        Destroy(object);
        co_return;
    }
    if (serial != _spawnSerial) {
        Destroy(object);
        co_return;
    }
    // A battle that started while the border was on its way has nothing for it to stop.
    master = _battleMaster.Get();
    if (!master || master->BattleState() != BattleState::Idle) {
        Destroy(object);
        co_return;
    }
    HideBorder();
    _stageBorder = border;
    border->Show();
}

void BattleBorder::HideBorder()
{
    StageBorder* border = _stageBorder.Get();
    if (!border) return;
    _stageBorder = nullptr;
    border->Hide();
    // Each idle phase makes a new border; the folded ones would otherwise pile up under the spawn point.
    Ref<SceneObject> object(&border->gameObject());
    TaskUtil::RunWithDelay(border->hideDuration + 0.05f, [object] {
        if (SceneObject* o = object.Get()) Destroy(o);
    });
}
