#include "ui/BoardController.h"

void BoardController::Init()
{
    CreateView(*this, "UI/BoardView/BoardView");
    if (BoardView* v = view()) v->HideView(true);
}
