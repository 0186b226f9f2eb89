#pragma once
// A clickable widget: onClick runs its listeners when the button is clicked while interactable. Listeners may
// add or remove listeners (themselves included) while they run; the click calls those present when it began.
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

class Button final : public Selectable, public IPointerClickHandler {
public:
    OwnedEvent<Button> onClick;

    void OnPointerClick(PointerEventData& aData) override;
    // A click as the pointer system would make it (bots, tutorials, tests): nothing when not active and
    // interactable.
    void Click();
};
