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
    if (Button* sell = buttonSell.Get()) sell->onClick.Add(this, &BoardView::OnSell);
    if (Button* info = buttonInfo.Get()) info->onClick.Add(this, &BoardView::OnInfo);
    _isHasHandlers = true;
}

void BoardView::RemoveHandlers()
{
    if (!_isHasHandlers) return;
    if (Button* sell = buttonSell.Get()) sell->onClick.Remove(this, &BoardView::OnSell);
    if (Button* info = buttonInfo.Get()) info->onClick.Remove(this, &BoardView::OnInfo);
    _isHasHandlers = false;
}
