#pragma once
// Clips everything below its object to its rectangle (the axis-aligned screen box around it): scroll views.
#include "platform/Component.h"
#include "platform/render/Affine2.h"
#include "platform/render/IRenderBackend.h"

class RectMask2D final : public Component {
public:
    RectMask2D() { AddKind(ComponentKind::RectMask2D); }
    PixelRect PixelRectFor(const Affine2& aToPixel) const;
    // Whether a target pixel lies inside the mask (pointer hits outside it do not count).
    bool Contains(const Affine2& aToPixel, Vector2 aPixel) const;
};

template <>
struct KindOfType<RectMask2D> {
    static constexpr ComponentKind value = ComponentKind::RectMask2D;
};
