#pragma once
// A slip the layer check must catch: the game reaching up to the cheats.
#include "cheats/LevelCheat.h"
