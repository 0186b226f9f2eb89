#pragma once
// A slip the layer check must catch: a plain helper reaching into the game.
#include "core/GameManager.h"
