#pragma once
// The arsenal screen's view; its widgets are added with that screen.
#include "ui/UIView.h"

class ArsenalView : public UIView {};
