#include "board/theme/ItemOverlay.h"

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

void ItemOverlay::DeclareFields(Fields& aFields) { aFields.Authored("image", image); }

void ItemOverlay::Show(bool aInstant)
{
    ++_shows;
    gameObject().SetActive(true);
    EventShow.Invoke(aInstant);
}

void ItemOverlay::Hide(bool aInstant, Callback aDone) { RaiseHide(aInstant, false, std::move(aDone)); }

void ItemOverlay::HideAndDestroy(bool aInstant, Callback aDone) { RaiseHide(aInstant, true, std::move(aDone)); }

void ItemOverlay::UpdateProgress(float aValue) { EventUpdateProgress.Invoke(aValue); }

bool ItemOverlay::IsVisible() const { return gameObject().activeSelf(); }

void ItemOverlay::RaiseHide(bool aInstant, bool aDestroy, Callback aDone)
{
    if (EventHide.HasSubscribers()) {
        EventHide.Invoke(aInstant, aDestroy, std::move(aDone));
        return;
    }
    // No hide companion (or the overlay is already hidden and its companions asleep): hide it plainly, or
    // whoever waits for it would wait for ever.
    gameObject().SetActive(false);
    if (aDestroy) Destroy(&gameObject());
    if (aDone) aDone();
}
