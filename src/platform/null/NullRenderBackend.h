/*
 * Answers the render interface from a fixed size and a counter, keeping neither textures nor
 * pixels, so game code can go through whole frames at no drawing cost.
 */
#pragma once
// A backend that draws nothing and rasterises nothing: headless runs, bots and benchmarks of game logic.
#include "platform/render/IRenderBackend.h"

class NullRenderBackend final : public IRenderBackend {
public:
    NullRenderBackend(int aWidth = 1080, int aHeight = 1920) : _width(aWidth), _height(aHeight) {}

    int width() const override { return _width; }
    int height() const override { return _height; }
    bool drawsPixels() const override { return false; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    // Ids start at 1 and count up; destroying a texture does not free its id for reuse.
    TextureId CreateTexture(const Bitmap&) override { return _next++; }
    void DestroyTexture(TextureId) override {}
    void DrawTriangles(TextureId, const RenderVertex*, int, const int*, int) override {}
    void SetClipRect(const PixelRect*) override {}
    // False tells the caller that the bitmap was not filled.
    bool ReadPixels(Bitmap&) override { return false; }

private:
    int _width;
    int _height;
    TextureId _next = 1;
};
