#pragma once
// Debug console: sets the money (to the value less 1000, so spending still shows a change).
#include "core/KeshInject.h"
#include "platform/debug/DebugCommand.h"

class GameManager;

class LevelCheat final : public DebugCommand {
public:
    std::string name() const override { return "LevelCheat"; }
    void DeclareVariables(DebugVariables& aVariables) override { aVariables.Int("money", money); }
    void InitDefaultVariableValue() override;
    void Execute() override;
    void DeclareFields(Fields& aFields);

    int money = 2147483647;

private:
    Inject<GameManager> _gameManager;
};
