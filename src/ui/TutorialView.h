#pragma once
// The tutorial screen's view; its widgets are added with that screen.
#include "ui/UIView.h"

class TutorialView : public UIView {};
