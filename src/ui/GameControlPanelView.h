#pragma once
// The control panel along the bottom of the screen (merge board, battle buttons); it lives in the scene.
#include "ui/UIView.h"

class GameControlPanelView : public UIView {};
