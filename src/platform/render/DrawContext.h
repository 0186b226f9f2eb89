#pragma once
// What a drawable gets from the renderer for one draw: the map from its local space to target pixels, the
// canvas group alpha, cached textures for sprites and text runs, and quads and triangles in local space.
#include <string_view>

#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/render/Affine2.h"
#include "platform/render/IRenderBackend.h"

class SceneRenderer;
class Sprite;

struct TextRun {
    TextureId texture = 0;
    int width = 0;
    int height = 0;
};

struct LocalVertex {
    Vector2 position;  // local units
    Vector2 uv;        // 0..1, origin top left
};

class DrawContext {
public:
    DrawContext(SceneRenderer& aRenderer, IRenderBackend& aBackend, const Affine2& aToPixel, float aAlpha,
                float aNominalScale)
        : _renderer(aRenderer), _backend(aBackend), _toPixel(aToPixel), _alpha(aAlpha), _nominalScale(aNominalScale)
    {
    }

    const Affine2& toPixel() const { return _toPixel; }
    // The same context for something placed by aInner inside this one (a particle in world space).
    DrawContext Inner(const Affine2& aInner) const
    {
        return DrawContext(_renderer, _backend, Affine2::Compose(_toPixel, aInner), _alpha, _nominalScale);
    }
    float alpha() const { return _alpha; }

    // Pixels per local unit to rasterise at. Close to the drawn scale but stepped in half octaves around the
    // canvas's own scale, so a scale animation reuses a few rasterisations instead of making one per frame.
    Vector2 RasterScale() const;
    float UniformRasterScale() const;

    TextureId SpriteTexture(const Sprite& aSprite, int aWidth, int aHeight);
    TextRun TextTexture(std::string_view aLine, int aPixelSize, bool aBold);

    // A local rectangle; aUvMin is the texture point at its top-left corner.
    void Quad(TextureId aTexture, const Rect& aLocal, Vector2 aUvMin, Vector2 aUvMax, Color aColor);
    void Triangles(TextureId aTexture, const LocalVertex* aVertices, int aCount, const int* aIndices, int aIndexCount,
                   Color aColor);

    // The colour as drawn: canvas group alpha applied, clamped to 8 bits.
    Color32 Final(Color aColor) const;

private:
    SceneRenderer& _renderer;
    IRenderBackend& _backend;
    Affine2 _toPixel;
    float _alpha;
    float _nominalScale;
};
