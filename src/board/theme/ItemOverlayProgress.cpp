#include "board/theme/ItemOverlayProgress.h"

#include "board/theme/ItemOverlay.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

void ItemOverlayProgress::DeclareFields(Fields& aFields) { aFields.Authored("progressImage", progressImage); }

void ItemOverlayProgress::Awake() { _overlay = GetComponent<ItemOverlay>(); }

void ItemOverlayProgress::OnEnable()
{
    if (ItemOverlay* overlay = _overlay.Get()) overlay->EventUpdateProgress.Add(this, &ItemOverlayProgress::OnUpdateProgress);
}

void ItemOverlayProgress::OnDisable()
{
    if (ItemOverlay* overlay = _overlay.Get())
        overlay->EventUpdateProgress.Remove(this, &ItemOverlayProgress::OnUpdateProgress);
}

void ItemOverlayProgress::OnUpdateProgress(float aValue)
{
    if (Image* image = progressImage.Get()) image->fillAmount = aValue;
}
