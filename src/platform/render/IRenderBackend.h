#pragma once
// What the engine draws with: a target of some pixel size that takes textures made from RGBA pixels and
// triangles in pixel coordinates (origin top left). Backends: the window's hardware renderer, the bit-exact
// software renderer (tests, screenshots) and the null backend that draws nothing.
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/render/Bitmap.h"

using TextureId = std::uint32_t;  // 0: no texture (solid colour)

struct RenderVertex {
    Vector2 position;  // pixels, origin top left
    Color32 color;
    Vector2 uv;  // 0..1, origin top left
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // False for the null backend: nothing is rasterised or drawn at all.
    virtual bool drawsPixels() const { return true; }

    virtual void BeginFrame(Color aClear) = 0;
    virtual void EndFrame() = 0;

    virtual TextureId CreateTexture(const Bitmap& aPixels) = 0;
    virtual void DestroyTexture(TextureId aTexture) = 0;

    // Triangles, three indices each; texture 0 fills with the vertex colours.
    virtual void DrawTriangles(TextureId aTexture, const RenderVertex* aVertices, int aVertexCount, const int* aIndices,
                               int aIndexCount) = 0;
    // A quad given by its corners in order top-left, top-right, bottom-right, bottom-left.
    virtual void DrawQuad(TextureId aTexture, const Vector2 aCorners[4], Vector2 aUvMin, Vector2 aUvMax, Color32 aColor);
    // Later draws are clipped to this rectangle; null removes the clip.
    virtual void SetClipRect(const PixelRect* aClip) = 0;

    // The last finished frame; false when the backend keeps no pixels.
    virtual bool ReadPixels(Bitmap& aOut) = 0;
};
