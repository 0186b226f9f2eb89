/*
 * Maps local shapes to pixels with _toPixel, fades them by _alpha and hands them to the backend,
 * while the renderer supplies textures and scratch memory and counts the draws. The raster scales
 * tell callers how finely to prepare a texture before they ask for it.
 */
#include "platform/render/DrawContext.h"

#include <cmath>
#include <vector>

#include "platform/render/SceneRenderer.h"

namespace {
// Half-octave steps: 1 for ratios up to about 1.05, then 1.41, 2, ... and 0.71, 0.5, ... below.
float Quantise(float aRatio)
{
    // Written as a negated test so that NaN is caught along with zero and negative ratios.
    if (!(aRatio > 0.0f) || !std::isfinite(aRatio)) return 1.0f;
    // Rounds up, so a texture is rarely enlarged much; the 0.15 lets ratios just above a step stay
    // on it. A ratio of 1.5 gives ceil(1.17 - 0.15) = 2 steps, which is a factor of 2.
    const float steps = std::ceil(2.0f * std::log2(aRatio) - 0.15f);
    return std::exp2(steps * 0.5f);
}
} // namespace

Vector2 DrawContext::RasterScale() const
{
    const float n = _nominalScale > 0 ? _nominalScale : 1.0f;
    // Each axis is stepped apart from the other, relative to the nominal scale: nominal 2 with an
    // actual 3 gives 2 * 2 = 4.
    return {n * Quantise(_toPixel.scaleX() / n), n * Quantise(_toPixel.scaleY() / n)};
}

float DrawContext::UniformRasterScale() const
{
    const float n = _nominalScale > 0 ? _nominalScale : 1.0f;
    // Averages the two axes for content that needs a single size.
    return n * Quantise(0.5f * (_toPixel.scaleX() + _toPixel.scaleY()) / n);
}

TextureId DrawContext::SpriteTexture(const Sprite& aSprite, int aWidth, int aHeight)
{
    return _renderer.SpriteTexture(aSprite, aWidth, aHeight);
}

TextRun DrawContext::TextTexture(std::string_view aLine, int aPixelSize, bool aBold)
{
    return _renderer.TextTexture(aLine, aPixelSize, aBold);
}

Color32 DrawContext::Final(Color aColor) const
{
    aColor.a *= _alpha;
    return Color32(aColor);
}

void DrawContext::Quad(TextureId aTexture, const Rect& aLocal, Vector2 aUvMin, Vector2 aUvMax, Color aColor)
{
    const Color32 c = Final(aColor);
    // Tested after the conversion, so an alpha too faint for Color32 is skipped and not counted as
    // a draw.
    if (c.a == 0) return;
    // Order is top left, top right, bottom right, bottom left in local space with y up. All four
    // corners are mapped, so rotation and shear carry through.
    const Vector2 corners[4] = {
        _toPixel.Apply({aLocal.xMin(), aLocal.yMax()}),
        _toPixel.Apply({aLocal.xMax(), aLocal.yMax()}),
        _toPixel.Apply({aLocal.xMax(), aLocal.yMin()}),
        _toPixel.Apply({aLocal.xMin(), aLocal.yMin()}),
    };
    _backend.DrawQuad(aTexture, corners, aUvMin, aUvMax, c);
    _renderer.CountDraw();
}

void DrawContext::Triangles(TextureId aTexture, const LocalVertex* aVertices, int aCount, const int* aIndices,
                            int aIndexCount, Color aColor)
{
    const Color32 c = Final(aColor);
    if (c.a == 0 || aCount <= 0) return;
    // Borrowed from the renderer to avoid an allocation per call. Vertices keep their order, so
    // the caller's indices go through unchanged.
    std::vector<RenderVertex>& v = _renderer.VertexScratch(static_cast<std::size_t>(aCount));
    for (int i = 0; i < aCount; ++i)
        v[static_cast<std::size_t>(i)] = {_toPixel.Apply(aVertices[i].position), c, aVertices[i].uv};
    _backend.DrawTriangles(aTexture, v.data(), aCount, aIndices, aIndexCount);
    _renderer.CountDraw();
}
