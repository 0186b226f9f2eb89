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
    if (Button* b = clickAreaButton.Get()) b->onClick.Add(this, &LobbyView::OnClickArea);
}

void LobbyView::RemoveListeners()
{
    if (Button* b = clickAreaButton.Get()) b->onClick.Remove(this, &LobbyView::OnClickArea);
}

void LobbyView::OnClickArea() { EventClick.Invoke(); }
