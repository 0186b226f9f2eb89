#pragma once
// The shop screen's view; its widgets are added with that screen.
#include "ui/UIView.h"

class ShopView : public UIView {};
