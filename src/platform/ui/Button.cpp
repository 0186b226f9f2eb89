/*
 * Sends pointer clicks and clicks made from code down one guarded path to onClick.
 */
#include "platform/ui/Button.h"

#include "platform/Scene.h"

void Button::OnPointerClick(PointerEventData& /*aData*/) { Click(); }

void Button::Click()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    CallGameCode("onClick", this, [this] { onClick.Invoke(); });
}
