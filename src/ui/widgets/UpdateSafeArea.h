#pragma once
// Fits a UI rectangle into the screen's safe area (notches, rounded corners) by its anchors.
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Ref.h"

class RectTransform;

class UpdateSafeArea final : public Component {
public:
    Ref<RectTransform> panel;

    void DeclareFields(Fields& aFields) override;
    void Start() override;

    // The anchors that fit a safe area in pixels into a screen of aScreenSize.
    static void AnchorsFor(Rect aSafeArea, Vector2 aScreenSize, Vector2& aMin, Vector2& aMax);
    void Apply();
};
