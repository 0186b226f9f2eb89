/*
 * Activates its object on the overlay's EventShow, whether or not the show is instant, with the
 * subscription held from OnEnable to OnDisable.
 */
#include "board/theme/ItemOverlayShow.h"

#include "board/theme/ItemOverlay.h"
#include "platform/SceneObject.h"

void ItemOverlayShow::Awake() { _overlay = GetComponent<ItemOverlay>(); }

void ItemOverlayShow::OnEnable()
{
    if (ItemOverlay* overlay = _overlay.Get())
        _subEventShow = overlay->EventShow.Connect(this, &ItemOverlayShow::OnShow);
}

void ItemOverlayShow::OnDisable()
{
    _subEventShow.Reset();
}

void ItemOverlayShow::OnShow(bool /*aInstant*/) { gameObject().SetActive(true); }
