#include "ui/GameOverController.h"

void GameOverController::Init()
{
    CreateView(*this, "UI/GameOverView/GameOverView");
    if (GameOverView* v = view()) v->HideView(true);
}
