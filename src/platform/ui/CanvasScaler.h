#pragma once
// Scales a root canvas from a reference resolution to the screen, matching width, height or between.
#include "platform/Component.h"
#include "platform/Vector2.h"

class CanvasScaler final : public Component {
public:
    CanvasScaler() { AddKind(ComponentKind::CanvasScaler); }
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height; between blends them on a log scale.
    float matchWidthOrHeight = 0.0f;

    void DeclareFields(Fields& aFields) override;

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFactorFor(Vector2 aScreenSize) const;
};

template <>
struct KindOfType<CanvasScaler> {
    static constexpr ComponentKind value = ComponentKind::CanvasScaler;
};
