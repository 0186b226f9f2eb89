#include "board/theme/OverlayFade.h"

#include "platform/SceneObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

void OverlayFade::DeclareFields(Fields& aFields)
{
    aFields.Authored("fromCurrent", fromCurrent)
        .Authored("from", from)
        .Authored("to", to)
        .Authored("duration", duration)
        .Authored("ease", ease);
}

void OverlayFade::Action(SceneObject& aTarget, Callback aDone) const
{
    Image* image = aTarget.GetComponent<Image>();
    if (!image) {
        if (aDone) aDone();
        return;
    }
    if (!fromCurrent) image->color.a = from;
    // Whoever waits for the overlay to go (the next overlay of the item) must hear of it even if it is
    // destroyed first.
    DOFade(*image, to, duration)
        .SetEase(ease)
        .SetCompleteIfTargetDestroyed()
        .OnComplete([done = std::move(aDone)] {
            if (done) done();
        });
}
