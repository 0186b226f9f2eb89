#pragma once
// Debug console: opens every weapon of the library.
#include "platform/debug/DebugCommand.h"

class WeaponCheat final : public DebugCommand {
public:
    std::string name() const override { return "WeaponCheat"; }
    void DeclareVariables(DebugVariables& aVariables) override { aVariables.Bool("openAllWeapons", openAllWeapons); }
    void Execute() override;

    bool openAllWeapons = false;
};
