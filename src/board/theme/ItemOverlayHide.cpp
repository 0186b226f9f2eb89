/*
 * Answers the overlay's EventHide by deactivating or destroying the object, either straight away
 * or when the exit animation calls back. The subscription lasts from OnEnable to OnDisable, so a
 * hide raised while this component is disabled does not reach it.
 */
#include "board/theme/ItemOverlayHide.h"

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

void ItemOverlayHide::DeclareFields(Fields& aFields) { aFields.Authored("overlayAnimation", overlayAnimation); }

void ItemOverlayHide::Awake() { _overlay = GetComponent<ItemOverlay>(); }

void ItemOverlayHide::OnEnable()
{
    if (ItemOverlay* overlay = _overlay.Get())
        _subEventHide = overlay->EventHide.Connect(this, &ItemOverlayHide::OnHide);
}

void ItemOverlayHide::OnDisable()
{
    _subEventHide.Reset();
}

void ItemOverlayHide::OnHide(bool aInstant, bool aDestroy, ItemOverlay::Callback aDone)
{
    if (aInstant || !overlayAnimation) {
        gameObject().SetActive(false);
        if (aDestroy) Destroy(&gameObject());
        if (aDone) aDone();
        return;
    }
    // The object, overlay or image may be gone when the animation ends, so the callback captures
    // Refs and plain values, not this component.
    Ref<SceneObject> object(gameObject());
    Ref<ItemOverlay> overlay(_overlay);
    Ref<Image> image(GetComponent<Image>());
    const Color authored = image ? image->color : Color::white;
    // If one Show came before the hide, this is 1; another Show during the exit makes the
    // overlay's count 2, and the mismatch keeps the object active.
    const int shows = overlay ? overlay->shows() : 0;
    overlayAnimation->Action(gameObject(), [object, overlay, image, authored, shows, aDestroy, done = std::move(aDone)] {
        if (SceneObject* o = object.Get()) {
            if (aDestroy) {
                Destroy(o);
            } else {
                // A kept overlay is put away looking as authored, so its next Show shows it; one shown again
                // while it was on its way out stays up.
                if (Image* i = image.Get()) i->color = authored;
                const ItemOverlay* current = overlay.Get();
                if (!current || current->shows() == shows) o->SetActive(false);
            }
        }
        // Runs even when the object has gone, so the caller is not left waiting.
        if (done) done();
    });
}
