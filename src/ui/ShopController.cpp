#include "ui/ShopController.h"

void ShopController::Init()
{
    CreateView(*this, "UI/ShopView/ShopView");
    if (ShopView* v = view()) v->HideView(true);
}
