#include "ui/ArsenalController.h"

void ArsenalController::Init()
{
    CreateView(*this, "UI/ArsenalView/ArsenalView");
    if (ArsenalView* v = view()) v->HideView(true);
}
