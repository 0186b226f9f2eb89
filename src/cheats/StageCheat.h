#pragma once
// Debug console: jumps to a stage, as if the stage before it had just been completed.
#include "core/KeshInject.h"
#include "platform/debug/DebugCommand.h"

class BattleMaster;

class StageCheat final : public DebugCommand {
public:
    std::string name() const override { return "StageCheat"; }
    void DeclareVariables(DebugVariables& aVariables) override { aVariables.Int("stage", stage); }
    void InitDefaultVariableValue() override;
    void Execute() override;
    void DeclareFields(Fields& aFields);

    int stage = 0;

private:
    Inject<BattleMaster> _battleMater;
};
