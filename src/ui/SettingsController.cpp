#include "ui/SettingsController.h"

void SettingsController::Init()
{
    CreateView(*this, "UI/SettingsView/SettingsView");
    if (SettingsView* v = view()) v->HideView(true);
}
