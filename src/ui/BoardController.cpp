/*
 * Drives the board's information panel through the view that Init creates. Init leaves it hidden
 * and without listeners; Show and Hide then switch visibility and button listeners together. The
 * setters look up the view and its widget on each call and skip a missing one, yet still return
 * the controller, so a chain runs on.
 */
#include "ui/BoardController.h"

#include <stdexcept>

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/Text.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/MoneyText.h"

void BoardController::Init()
{
    CreateView(*this, "UI/BoardView/BoardView");
    if (BoardView* v = view()) {
        v->HideView(true);
        v->RemoveHandlers();
    }
}

void BoardController::Show(bool aInstant)
{
    if (BoardView* v = view()) {
        v->ShowView(aInstant);
        v->AddHandlers();
    }
}

void BoardController::Hide(bool aInstant)
{
    if (BoardView* v = view()) {
        v->HideView(aInstant);
        v->RemoveHandlers();
    }
}

// A float argument lands here and a bool in the overload above; an int converts equally well to
// both, so such a call does not compile.
void BoardController::Hide(float /*aDelay*/) { throw std::logic_error("BoardController.Hide(delay) is not implemented"); }

// The sell price and the panel's position and width keep their last values.
BoardController& BoardController::Reset()
{
    ShowInfoButton(false);
    ShowSellButton(false);
    SetTitle("");
    return SetDescription(DEFAULT_DESCRIPTION);
}

BoardController& BoardController::ShowInfoButton(bool aValue)
{
    if (BoardView* v = view())
        if (Button* info = v->buttonInfo.Get()) info->gameObject().SetActive(aValue);
    return *this;
}

// Switches the button's parent rather than the button, so whatever shares that group comes and
// goes with it; a button without a parent is left as it is.
BoardController& BoardController::ShowSellButton(bool aValue)
{
    if (BoardView* v = view())
        if (Button* sell = v->buttonSell.Get())
            if (SceneObject* group = sell->gameObject().parent()) group->SetActive(aValue);
    return *this;
}

BoardController& BoardController::UpdateBoardPanelPosition(Vector2 aPosition, float aWidth)
{
    if (BoardView* v = view())
        if (RectTransform* panel = v->panelBoard.Get()) {
            panel->SetAnchoredPosition(aPosition);
            // With a size of (800, 300), a width of 600 gives (600, 300).
            panel->SetSizeDelta(Vector2(aWidth, panel->sizeDelta().y));
        }
    return *this;
}

BoardController& BoardController::SetTitle(const std::string& aText)
{
    if (BoardView* v = view())
        if (Text* t = v->textTitle.Get()) LocalizedText::Set(*t, aText);
    return *this;
}

BoardController& BoardController::SetDescription(const std::string& aText)
{
    if (BoardView* v = view())
        if (Text* t = v->textDescription.Get()) LocalizedText::Set(*t, aText);
    return *this;
}

BoardController& BoardController::SetSellPrice(int aPrice)
{
    if (BoardView* v = view())
        if (Text* t = v->textSellPrice.Get()) t->text = MoneyText::Digits(aPrice);
    return *this;
}
