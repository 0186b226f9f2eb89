#pragma once
// The board screen's view; its widgets are added with that screen.
#include "ui/UIView.h"

class BoardView : public UIView {};
