#pragma once
// The game-over screen's view (its buttons are wired by the game-over screen's own work).
#include "ui/UIView.h"

class GameOverView : public UIView {};
