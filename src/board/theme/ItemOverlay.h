#pragma once
// The root of every overlay drawn over a board item (state, container, timer): shows, hides and reports
// progress through its events, which the companions on the same template act on. Overlays never take the
// pointer; the item under them does.
#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Image;

class ItemOverlay final : public Component {
public:
    using Callback = std::function<void()>;

    void DeclareFields(Fields& aFields) override;

    void Show(bool aInstant);
    // aDone runs once the overlay is hidden (after its exit animation unless aInstant).
    void Hide(bool aInstant, Callback aDone);
    void HideAndDestroy(bool aInstant, Callback aDone);
    void UpdateProgress(float aValue);
    bool IsVisible() const;
    // Counts the calls of Show, so a hide that ends after a newer show leaves the overlay up.
    int shows() const { return _shows; }

    OwnedEvent<ItemOverlay, bool> EventShow;
    OwnedEvent<ItemOverlay, bool, bool, Callback> EventHide;
    OwnedEvent<ItemOverlay, float> EventUpdateProgress;

    Ref<Image> image;

private:
    void RaiseHide(bool aInstant, bool aDestroy, Callback aDone);

    int _shows = 0;
};
