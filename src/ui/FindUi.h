#pragma once
// The one way to reach a screen controller from game code: through the scene's menu. Null before the menu exists
// (tests that build part of a scene) and for a controller the menu does not hold.
#include "ui/FindUi.h"
#include "core/Game.h"
#include "ui/Menu.h"

template <class T>
T* FindUi(const Game* aGame)
{
    return aGame && aGame->hasMenu() ? aGame->menu().Get<T>() : nullptr;
}
