#pragma once
// A slip the layer check must catch: game code including SDL.
#include <SDL.h>
