#pragma once
// The settings screen's view; its widgets are added with that screen.
#include "ui/UIView.h"

class SettingsView : public UIView {};
