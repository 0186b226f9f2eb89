#pragma once
// Draws a sprite in the world, centred on its object: battle characters, scenery, effects. Ordered with the
// canvases by sorting order, then by place in the hierarchy.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

class DrawContext;
class Sprite;

class SpriteRenderer final : public Component {
public:
    SpriteRenderer() { AddKind(ComponentKind::SpriteRenderer); }
    const Sprite* sprite = nullptr;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    // World units; zero takes the sprite's native size.
    Vector2 size{0.0f, 0.0f};

    void DeclareFields(Fields& aFields) override;

    Vector2 drawnSize() const;
    void Draw(DrawContext& aContext);
};

template <>
struct KindOfType<SpriteRenderer> {
    static constexpr ComponentKind value = ComponentKind::SpriteRenderer;
};
