#pragma once
// Base of everything a canvas draws: a colour, whether the pointer can hit it, and a tint that buttons and
// other selectables lay over the colour for their states.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

class Canvas;
class DrawContext;
class RectTransform;

class Graphic : public Component {
public:
    Graphic() { AddKind(ComponentKind::Graphic); }
    Color color = Color::white;
    bool raycastTarget = true;

    void DeclareFields(Fields& aFields) override;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    Color tint() const { return _tint; }
    void SetTint(Color aTint) { _tint = aTint; }
    // Colour times tint: what is drawn before the canvas group's alpha.
    Color drawColor() const { return color * _tint; }

    // Called by the renderer with the local-to-pixel map of this object.
    virtual void Draw(DrawContext& aContext) = 0;
    // A hit at this local point counts (after the rectangle test).
    virtual bool IsRaycastLocationValid(Vector2 /*aLocalPoint*/) const { return true; }

private:
    Color _tint = Color::white;
};

template <>
struct KindOfType<Graphic> {
    static constexpr ComponentKind value = ComponentKind::Graphic;
};
