#include "board/theme/ItemOverlayShow.h"

#include "board/theme/ItemOverlay.h"
#include "platform/SceneObject.h"

void ItemOverlayShow::Awake() { _overlay = GetComponent<ItemOverlay>(); }

void ItemOverlayShow::OnEnable()
{
    if (ItemOverlay* overlay = _overlay.Get()) overlay->EventShow.Add(this, &ItemOverlayShow::OnShow);
}

void ItemOverlayShow::OnDisable()
{
    if (ItemOverlay* overlay = _overlay.Get()) overlay->EventShow.Remove(this, &ItemOverlayShow::OnShow);
}

void ItemOverlayShow::OnShow(bool /*aInstant*/) { gameObject().SetActive(true); }
