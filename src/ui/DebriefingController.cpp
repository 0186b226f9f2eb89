#include "ui/DebriefingController.h"

void DebriefingController::Init()
{
    CreateView(*this, "UI/DebriefingView/DebriefingView");
    if (DebriefingView* v = view()) v->HideView(true);
}
