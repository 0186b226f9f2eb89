/*
 * Turns clicks on the authored restart button into EventRestart, but only between AddListener and
 * RemoveListener.
 */
#include "ui/GameOverView.h"

#include "platform/ui/Button.h"

void GameOverView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("restartButton", restartButton);
}

void GameOverView::AddListener()
{
    // GameOverController calls this on each Show, so a repeat must leave the existing connection
    // alone.
    if (_listening) return;
    _listening = true;
    if (Button* b = restartButton.Get()) _subOnClick = b->onClick.Connect(this, &GameOverView::OnRestartClick);
}

void GameOverView::RemoveListener()
{
    if (!_listening) return;
    _listening = false;
    _subOnClick.Reset();
}
