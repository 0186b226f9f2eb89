/*
 * Turns an image's settings into quads or a triangle fan for the draw context. Draw picks the path
 * by type: one stretched quad, up to nine cells cut at the sprite's border, or the part of the
 * rectangle that the fill settings leave visible. Each path asks the context for a texture at a
 * pixel size worked out from the raster scale, and paints a plain colour when there is no sprite.
 * Layout sizes come from the same active sprite, so an override sprite changes both.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/DrawContext.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace {
// Rounds to the nearest pixel and holds the result to 1..4096, so a tiny image still gets a
// texture and a huge one stays bounded. The sign is dropped because a rectangle may have a
// negative size. 100.4 units at scale 1.5 give 151.
int PixelSize(float aLocal, float aScale)
{
    const int n = static_cast<int>(std::lround(std::fabs(aLocal) * aScale));
    return n < 1 ? 1 : (n > 4096 ? 4096 : n);
}

// Where a ray from the centre of the unit square at this angle leaves it.
Vector2 SquareEdge(float aRadians)
{
    const float c = std::cos(aRadians);
    const float s = std::sin(aRadians);
    // Dividing by the larger component pushes the unit circle out to the square. It is at least
    // about 0.707, so never zero: 45 degrees gives the corner (1, 1), 0 degrees the edge middle
    // (1, 0.5).
    const float m = std::fmax(std::fabs(c), std::fabs(s));
    return {0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m};
}
} // namespace

void Image::DeclareFields(Fields& aFields)
{
    Graphic::DeclareFields(aFields);
    aFields.Authored("sprite", sprite)
        .Authored("imageType", type)  // "type" names the component in scene content
        .Authored("fillMethod", fillMethod)
        .Authored("fillOrigin", fillOrigin)
        .Authored("fillAmount", fillAmount)
        .Authored("fillClockwise", fillClockwise)
        .Authored("fillCenter", fillCenter)
        .Authored("preserveAspect", preserveAspect);
}

void Image::SetNativeSize()
{
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // Both anchors go to one point, so that the size delta is the whole size and not an addition
    // to the stretch between them.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(s->size());
}

float Image::MinSize(int aAxis) const
{
    const Sprite* s = activeSprite();
    // Only a sliced image claims room: its two borders, below which DrawSliced has to shrink them.
    // The 0 returned otherwise still counts as an opinion in layout, unlike a negative value.
    if (!s || type != ImageType::Sliced) return 0.0f;
    const SpriteBorder& b = s->border();
    return aAxis == 0 ? b.left + b.right : b.bottom + b.top;
}

float Image::PreferredSize(int aAxis) const
{
    const Sprite* s = activeSprite();
    if (!s) return 0.0f;
    // The middle of a sliced image stretches freely, so the sprite's own size does not matter
    // here.
    if (type == ImageType::Sliced) return MinSize(aAxis);
    return aAxis == 0 ? s->size().x : s->size().y;
}

// Fits the sprite's proportions inside the rectangle and centres the result. A square sprite in a
// 200 x 100 rectangle has ratio 1 against 2, so the width becomes 100 and x moves right by 50.
Rect Image::AspectRect(const Rect& aRect) const
{
    const Sprite* s = activeSprite();
    // Sizes of zero or less return the rectangle untouched, which also keeps the divisions below
    // from a zero.
    if (!preserveAspect || !s || s->size().x <= 0 || s->size().y <= 0 || aRect.width <= 0 || aRect.height <= 0)
        return aRect;
    const float spriteRatio = s->size().x / s->size().y;
    const float rectRatio = aRect.width / aRect.height;
    Rect r = aRect;
    if (spriteRatio > rectRatio) {
        r.height = aRect.width / spriteRatio;
        r.y += (aRect.height - r.height) * 0.5f;
    } else {
        r.width = aRect.height * spriteRatio;
        r.x += (aRect.width - r.width) * 0.5f;
    }
    return r;
}

void Image::Draw(DrawContext& aContext)
{
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    if (r.width == 0 || r.height == 0) return;
    switch (type) {
    case ImageType::Simple: DrawSimple(aContext, AspectRect(r)); break;
    // Slicing gets the full rectangle: preserveAspect has no effect on it, even when it falls back
    // to DrawSimple.
    case ImageType::Sliced: DrawSliced(aContext, r); break;
    case ImageType::Filled: DrawFilled(aContext, AspectRect(r)); break;
    }
}

void Image::DrawSimple(DrawContext& aContext, const Rect& aRect)
{
    TextureId texture = 0;
    if (const Sprite* s = activeSprite()) {
        const Vector2 scale = aContext.RasterScale();
        texture = aContext.SpriteTexture(*s, PixelSize(aRect.width, scale.x), PixelSize(aRect.height, scale.y));
        // Texture 0 means a plain colour quad, so a sprite without a texture must stop here or it
        // would show as a solid block.
        if (!texture) return;
    }
    aContext.Quad(texture, aRect, {0, 0}, {1, 1}, drawColor());
}

void Image::DrawSliced(DrawContext& aContext, const Rect& aRect)
{
    const Sprite* s = activeSprite();
    if (!s || s->border().IsZero() || s->size().x <= 0 || s->size().y <= 0) {
        DrawSimple(aContext, aRect);
        return;
    }
    const Vector2 scale = aContext.RasterScale();
    // Rasterised at the sprite's native size, not the rectangle's, so the size asked for stays the
    // same while the rectangle is resized.
    const TextureId texture = aContext.SpriteTexture(*s, PixelSize(s->size().x, scale.x), PixelSize(s->size().y, scale.y));
    if (!texture) return;
    const SpriteBorder& b = s->border();
    // Borders wider than the rectangle shrink together, as far as needed.
    float left = b.left, right = b.right, bottom = b.bottom, top = b.top;
    const float w = std::fabs(aRect.width), h = std::fabs(aRect.height);
    if (left + right > w && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle
        // column vanishes.
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0) {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {aRect.xMin(), aRect.xMin() + left, aRect.xMax() - right, aRect.xMax()};
    const float ys[4] = {aRect.yMin(), aRect.yMin() + bottom, aRect.yMax() - top, aRect.yMax()};
    // Texture cuts use the unshrunk borders, so a shrunk corner still shows its whole artwork,
    // only smaller.
    const float us[4] = {0.0f, b.left / s->size().x, 1.0f - b.right / s->size().x, 1.0f};
    // v runs down from the top while y runs up, hence 1 at the bottom row.
    const float vs[4] = {1.0f, 1.0f - b.bottom / s->size().y, b.top / s->size().y, 0.0f};
    const Color c = drawColor();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            const Rect cell = Rect::MinMaxRect(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            // A border of zero or a used-up middle leaves an empty cell.
            if (cell.width <= 0 || cell.height <= 0) continue;
            aContext.Quad(texture, cell, {us[col], vs[row + 1]}, {us[col + 1], vs[row]}, c);
        }
}

void Image::DrawFilled(DrawContext& aContext, const Rect& aRect)
{
    const float fill = Mathf::Clamp01(fillAmount);
    if (fill <= 0.0f) return;
    TextureId texture = 0;
    if (const Sprite* s = activeSprite()) {
        const Vector2 scale = aContext.RasterScale();
        texture = aContext.SpriteTexture(*s, PixelSize(aRect.width, scale.x), PixelSize(aRect.height, scale.y));
        if (!texture) return;
    }
    const Color c = drawColor();
    if (fillMethod == FillMethod::Horizontal) {
        // The texture is cropped together with the rectangle, so the picture is uncovered and not
        // squeezed. Filling 0.25 of a 200 wide image from the right draws its last 50 units with u
        // from 0.75 to 1.
        Rect part = aRect;
        part.width = aRect.width * fill;
        Vector2 uvMin{0, 0}, uvMax{fill, 1};
        if (fillOrigin == Right) {
            part.x = aRect.xMax() - part.width;
            uvMin.x = 1.0f - fill;
            uvMax.x = 1.0f;
        }
        aContext.Quad(texture, part, uvMin, uvMax, c);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        Rect part = aRect;
        part.height = aRect.height * fill;
        // Filling from the bottom shows the lower part of the texture, which has the larger v
        // values.
        Vector2 uvMin{0, 1.0f - fill}, uvMax{1, 1};
        if (fillOrigin == Top) {
            part.y = aRect.yMax() - part.height;
            uvMin.y = 0.0f;
            uvMax.y = fill;
        }
        aContext.Quad(texture, part, uvMin, uvMax, c);
        return;
    }
    if (fill >= 1.0f) {
        aContext.Quad(texture, aRect, {0, 0}, {1, 1}, c);
        return;
    }
    // A fan from the centre: the start, every square corner swept past, and the end.
    static constexpr float ORIGIN_DEGREES[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Angles run counterclockwise from the right, so the table follows the Origin360 order:
    // bottom, right, top, left. The mask keeps the index within its four entries.
    const float start = ORIGIN_DEGREES[fillOrigin & 3] * Mathf::Deg2Rad;
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = fill * 2.0f * Mathf::PI;
    // At most the start, four corners and the end: fixed arrays, so a radial fill drawn every frame allocates
    // nothing.
    std::array<float, 6> angles{};
    int angleCount = 0;
    angles[angleCount++] = 0.0f;
    for (int k = 0; k < 4; ++k) {
        // The square's corners sit at 45 + 90 k degrees.
        const float corner = (45.0f + 90.0f * static_cast<float>(k)) * Mathf::Deg2Rad;
        // How far the sweep must turn from the start to reach this corner, brought into 0..2 pi.
        // From the bottom, clockwise, at fill 0.5, the corners lie at 225, 135, 45 and 315
        // degrees; only 135 and 45 fall within the sweep of 180.
        float offset = std::fmod(direction > 0 ? corner - start : start - corner, 2.0f * Mathf::PI);
        if (offset < 0) offset += 2.0f * Mathf::PI;
        if (offset > 1e-5f && offset < sweep) angles[angleCount++] = offset;
    }
    // Corners were gathered in a fixed order, not in sweep order, and the fan would fold over
    // itself unsorted. The example becomes 0, 45, 135.
    for (int i = 1; i < angleCount; ++i)
        for (int j = i; j > 0 && angles[j] < angles[j - 1]; --j) std::swap(angles[j], angles[j - 1]);
    // Larger than every offset kept above, so it can be added after the sort.
    angles[angleCount++] = sweep;
    std::array<LocalVertex, 7> vertices;
    std::array<int, 18> indices{};
    int vertexCount = 0;
    int indexCount = 0;
    auto toLocal = [&](Vector2 aUnit) {
        return LocalVertex{{aRect.xMin() + aUnit.x * aRect.width, aRect.yMin() + aUnit.y * aRect.height},
                           {aUnit.x, 1.0f - aUnit.y}};
    };
    vertices[vertexCount++] = toLocal({0.5f, 0.5f});
    for (int a = 0; a < angleCount; ++a) vertices[vertexCount++] = toLocal(SquareEdge(start + direction * angles[a]));
    // Vertex 0 is the centre, shared by every triangle. Six angles make at most five triangles, 15
    // indices, which fit the array.
    for (int i = 1; i + 1 < vertexCount; ++i) {
        indices[indexCount++] = 0;
        indices[indexCount++] = i;
        indices[indexCount++] = i + 1;
    }
    aContext.Triangles(texture, vertices.data(), vertexCount, indices.data(), indexCount, c);
}
