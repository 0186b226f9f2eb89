// The one unit that knows every part of the game, above core and the cheats. Each program that boots the
// game links it (the game, its tools, the test and benchmark programs), and linking it is what hands the
// parts to GameApp.
#include "app/Composition.h"

#include <memory>

#include "app/GameTypes.h"
#include "cheats/LevelCheat.h"
#include "cheats/StageCheat.h"
#include "cheats/WeaponCheat.h"
#include "platform/debug/DebugConsole.h"

namespace {
void RegisterCheats()
{
    DebugConsole::Register(std::make_unique<LevelCheat>());
    DebugConsole::Register(std::make_unique<StageCheat>());
    DebugConsole::Register(std::make_unique<WeaponCheat>());
}

const bool COMPOSED = [] {
    GameApp::UseParts(GameComposition());
    return true;
}();
} // namespace

GameParts GameComposition() { return {&RegisterGameTypes, &RegisterCheats}; }
