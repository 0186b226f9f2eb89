#pragma once
// Shows an item's state: the frozen or locked overlay over it, the picture hidden while locked and tinted
// while frozen, and a pulse when it leaves the locked state. Until the visual theme provides overlay
// templates, the overlays are the board's own pictures.
#include "board/AnimationName.h"
#include "board/ItemState.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Item;
class SceneObject;

class ItemOverlays final : public Component {
public:
    static constexpr const char* OVERLAY_OBJECT_NAME = "StateOverlay";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static OverlayName OverlayOf(ItemState aState);
    OverlayName lastOverlayName() const { return _lastOverlayName; }
    SceneObject* activeOverlay() const { return _activeOverlay.Get(); }

private:
    void OnInitialize();

    Ref<Item> _item;
    Ref<SceneObject> _activeOverlay;
    OverlayName _lastOverlayName = OverlayName::None;
};
