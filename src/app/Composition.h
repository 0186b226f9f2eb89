#pragma once
// The composition root: the game's parts that core does not know (its content types and the debug
// console's commands), handed to GameApp before main() runs by linking Composition.cpp.
#include "core/GameApp.h"

GameParts GameComposition();
