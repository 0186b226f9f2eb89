#include "board/ItemOverlays.h"

#include "board/BoardFeedback.h"
#include "board/Item.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// The tint of frozen items while the theme gives none: cold, and still readable.
const Color FROZEN_TINT(0.62f, 0.8f, 1.0f, 1.0f);

const char* DefaultSprite(OverlayName aName)
{
    switch (aName) {
    case OverlayName::Frozen:
        return "overlays/frozen";
    case OverlayName::Locked:
        return "overlays/locked";
    default:
        return nullptr;
    }
}
} // namespace

OverlayName ItemOverlays::OverlayOf(ItemState aState)
{
    if (aState == ItemState::Frozen) return OverlayName::Frozen;
    if (aState == ItemState::Locked) return OverlayName::Locked;
    return OverlayName::None;
}

void ItemOverlays::Awake()
{
    _item = GetComponent<Item>();
    if (const Item* item = _item.Get()) _lastOverlayName = OverlayOf(item->itemState);
    if (SceneObject* existing = gameObject().FindChild(OVERLAY_OBJECT_NAME)) _activeOverlay = existing;
}

void ItemOverlays::OnEnable()
{
    if (Item* item = _item.Get()) item->EventInitialize.Add(this, &ItemOverlays::OnInitialize);
}

void ItemOverlays::OnDisable()
{
    if (Item* item = _item.Get()) item->EventInitialize.Remove(this, &ItemOverlays::OnInitialize);
}

void ItemOverlays::OnInitialize()
{
    Item* item = _item.Get();
    if (!item) return;
    const OverlayName name = OverlayOf(item->itemState);
    if (name == _lastOverlayName) return;
    if (SceneObject* old = _activeOverlay.Get()) Destroy(old);
    _activeOverlay = nullptr;

    if (const char* sprite = DefaultSprite(name)) {
        SceneObject& overlay = SceneObject::CreateUI(OVERLAY_OBJECT_NAME, &gameObject());
        overlay.rectTransform()->StretchToParent();
        Image& image = overlay.AddComponent<Image>();
        image.sprite = Sprites::Exists(sprite) ? Sprites::Get(sprite) : nullptr;
        image.preserveAspect = true;
        // The item underneath must still take the drop: a locked or frozen item can be merged onto.
        image.raycastTarget = false;
        _activeOverlay = &overlay;
    }
    // A locked item's picture is invisible but still hit by the pointer.
    if (Image* image = item->image.Get()) {
        image->color = name == OverlayName::Frozen ? FROZEN_TINT : Color::white;
        if (name == OverlayName::Locked) image->color.a = 0.0f;
    }
    if (_lastOverlayName == OverlayName::Locked) BoardFeedback::Unlock(transform());
    _lastOverlayName = name;
}
