#pragma once
// The information panel over the board: the selected item's title and description, an info button and the
// sell group (the sell button with its price). Its two buttons forward to EventInfo and EventSell.
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/UIView.h"

class Button;
class RectTransform;
class Text;

class BoardView : public UIView {
public:
    void DeclareFields(Fields& aFields) override;

    // Repeated shows and hides attach the listeners at most once.
    void AddHandlers();
    void RemoveHandlers();
    bool hasHandlers() const { return _isHasHandlers; }

    OwnedEvent<BoardView> EventInfo;
    OwnedEvent<BoardView> EventSell;

    Ref<RectTransform> panelBoard;
    Ref<Text> textTitle;
    Ref<Text> textDescription;
    Ref<Button> buttonSell;
    Ref<Button> buttonInfo;
    Ref<Text> textSellPrice;

private:
    void OnInfo() { EventInfo.Invoke(); }
    void OnSell() { EventSell.Invoke(); }

    bool _isHasHandlers = false;
    // Each drops its connection with this component.
    Subscription _subOnClickOnInfo;
    Subscription _subOnClickOnSell;
};
