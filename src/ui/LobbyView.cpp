/*
 * Declares the lobby's authored parts and turns a click on the tap area into EventClick while the
 * listener is connected.
 */
#include "ui/LobbyView.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void LobbyView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("levelText", levelText).Authored("hand", hand).Authored("clickAreaButton", clickAreaButton);
}

void LobbyView::AddListeners()
{
    if (Button* b = clickAreaButton.Get()) _subOnClick = b->onClick.Connect(this, &LobbyView::OnClickArea);
}

void LobbyView::RemoveListeners()
{
    // LobbyController::Hide calls this first, so further taps during an animated hide are not
    // passed on.
    _subOnClick.Reset();
}

void LobbyView::OnClickArea() { EventClick.Invoke(); }
