#pragma once
// The debriefing (reward) screen's view; its widgets are added with that screen.
#include "ui/UIView.h"

class DebriefingView : public UIView {};
