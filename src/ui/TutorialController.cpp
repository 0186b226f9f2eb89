#include "ui/TutorialController.h"

void TutorialController::Init()
{
    CreateView(*this, "UI/TutorialView/TutorialView");
    if (TutorialView* v = view()) v->HideView(true);
}
