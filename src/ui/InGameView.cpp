/*
 * Declares the in-game screen's authored parts and raises EventSettings for clicks on the settings
 * button while its listener is connected.
 */
#include "ui/InGameView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void InGameView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("topBar", topBar)
        .Authored("settingsButton", settingsButton)
        .Authored("stageText", stageText)
        .Authored("stageProgressSlot", stageProgressSlot)
        .Authored("coinsSlot", coinsSlot)
        .Authored("coinsText", coinsText)
        .Authored("stageProgress", stageProgress)
        .Authored("coins", coins)
        .Authored("notice", notice);
}

void InGameView::AddListeners()
{
    // Without a settings button nothing is connected, and the rest of the screen still works.
    if (Button* b = settingsButton.Get()) _subOnClick = b->onClick.Connect(this, &InGameView::OnSettingsClick);
}

void InGameView::RemoveListeners()
{
    // InGameController calls this before hiding the view, so clicks during an animated hide raise
    // nothing.
    _subOnClick.Reset();
}

void InGameView::OnSettingsClick() { EventSettings.Invoke(); }
