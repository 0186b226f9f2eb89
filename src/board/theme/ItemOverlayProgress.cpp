/*
 * Copies each progress value the overlay reports into the fillAmount of an authored image. Awake
 * looks up the overlay that OnEnable subscribes to, and OnDisable ends the subscription, so values
 * sent while disabled are not caught up on.
 */
#include "board/theme/ItemOverlayProgress.h"

#include "board/theme/ItemOverlay.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

void ItemOverlayProgress::DeclareFields(Fields& aFields) { aFields.Authored("progressImage", progressImage); }

void ItemOverlayProgress::Awake() { _overlay = GetComponent<ItemOverlay>(); }

void ItemOverlayProgress::OnEnable()
{
    if (ItemOverlay* overlay = _overlay.Get())
        _subEventUpdateProgress = overlay->EventUpdateProgress.Connect(this, &ItemOverlayProgress::OnUpdateProgress);
}

void ItemOverlayProgress::OnDisable()
{
    _subEventUpdateProgress.Reset();
}

void ItemOverlayProgress::OnUpdateProgress(float aValue)
{
    if (Image* image = progressImage.Get()) image->fillAmount = aValue;
}
