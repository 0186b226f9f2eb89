/*
 * Sets the stage before the wanted one and then reports it completed: for stage 5 it sets 4 first.
 */
#include "cheats/StageCheat.h"

#include "battle/BattleMaster.h"

void StageCheat::DeclareFields(Fields& aFields) { aFields.Injected(_battleMater); }

void StageCheat::InitDefaultVariableValue() { KeshInject::Inject(*this); }

void StageCheat::Execute()
{
    BattleMaster* master = _battleMater.Get();
    if (!master) return;
    master->SetStage(stage - 1);
    master->CallEventStageCompleted();
}
