/*
 * Draws one sprite as a textured quad centred on the local origin, with the texture rasterised at
 * the pixel size the quad covers under the context's current scale.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/MathFields.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Sprite.h"

void SpriteRenderer::DeclareFields(Fields& aFields)
{
    aFields.Authored("sprite", sprite)
        .Authored("color", color)
        .Authored("flipX", flipX)
        .Authored("flipY", flipY)
        .Authored("sortingOrder", sortingOrder)
        .Authored("size", size);
}

Vector2 SpriteRenderer::drawnSize() const
{
    // A size with one axis at zero, such as (2, 0), is returned as it is, and Draw then skips it.
    if (size.x != 0 || size.y != 0) return size;
    return sprite ? sprite->size() : Vector2::zero;
}

void SpriteRenderer::Draw(DrawContext& aContext)
{
    if (!sprite) return;
    const Vector2 s = drawnSize();
    if (s.x == 0 || s.y == 0) return;
    const Vector2 scale = aContext.RasterScale();
    // Between 1 and 4096 pixels: 1.5 units at scale 100 ask for 150, and a tiny sprite still gets
    // one.
    const int w = Mathf::Clamp(static_cast<int>(std::lround(std::fabs(s.x) * scale.x)), 1, 4096);
    const int h = Mathf::Clamp(static_cast<int>(std::lround(std::fabs(s.y) * scale.y)), 1, 4096);
    const TextureId texture = aContext.SpriteTexture(*sprite, w, h);
    if (!texture) return;
    Vector2 uvMin{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f};
    Vector2 uvMax{flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
    aContext.Quad(texture, Rect(-s.x * 0.5f, -s.y * 0.5f, s.x, s.y), uvMin, uvMax, color);
}
