/*
 * Binds the panel's authored fields and, while listeners are attached, relays clicks on the sell
 * and info buttons to the view's own events.
 */
#include "ui/BoardView.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void BoardView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("panelBoard", panelBoard)
        .Authored("textTitle", textTitle)
        .Authored("textDescription", textDescription)
        .Authored("buttonSell", buttonSell)
        .Authored("buttonInfo", buttonInfo)
        .Authored("textSellPrice", textSellPrice);
}

void BoardView::AddHandlers()
{
    if (_isHasHandlers) return;
    if (Button* sell = buttonSell.Get()) _subOnClickOnSell = sell->onClick.Connect(this, &BoardView::OnSell);
    if (Button* info = buttonInfo.Get()) _subOnClickOnInfo = info->onClick.Connect(this, &BoardView::OnInfo);
    // Set even when a button is missing, so a button assigned later is connected only after a
    // RemoveHandlers and a new AddHandlers.
    _isHasHandlers = true;
}

void BoardView::RemoveHandlers()
{
    if (!_isHasHandlers) return;
    _subOnClickOnSell.Reset();
    _subOnClickOnInfo.Reset();
    _isHasHandlers = false;
}
