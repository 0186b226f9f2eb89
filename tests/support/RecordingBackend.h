/*
 * BeginFrame empties the list of draws, so after a frame a test reads that frame alone, while the
 * texture sizes and the live count carry on across frames. Pixels cannot be read back, so tests
 * check the calls and not a picture.
 */
#pragma once
// Test doubles for drawing: a backend that records what it is asked to draw, and an SVG rasteriser that
// counts its calls and makes plain pixels.
#include <string>
#include <vector>

#include "platform/render/IImageRasterizer.h"
#include "platform/render/IRenderBackend.h"

class RecordingBackend final : public IRenderBackend {
public:
    struct Draw {
        TextureId texture;
        std::vector<RenderVertex> vertices;
    };

    RecordingBackend(int aWidth = 1080, int aHeight = 1920) : _width(aWidth), _height(aHeight) {}

    int width() const override { return _width; }
    int height() const override { return _height; }
    void BeginFrame(Color) override { draws.clear(); }
    void EndFrame() override {}
    // Ids count up from 1 and are not reused after a destroy, so texture n keeps its size at
    // sizes[n - 1]: the third one made has id 3 and sizes[2].
    TextureId CreateTexture(const Bitmap& aPixels) override
    {
        sizes.push_back({aPixels.width, aPixels.height});
        ++live;
        return nextTexture++;
    }
    void DestroyTexture(TextureId) override { --live; }
    // The vertices are copied so the record outlives the caller's array; the indices are not kept.
    void DrawTriangles(TextureId aTexture, const RenderVertex* aVertices, int aCount, const int*, int) override
    {
        draws.push_back({aTexture, std::vector<RenderVertex>(aVertices, aVertices + aCount)});
    }
    void SetClipRect(const PixelRect*) override {}
    bool ReadPixels(Bitmap&) override { return false; }

    std::vector<Draw> draws;
    struct Size {
        int width, height;
    };
    std::vector<Size> sizes;
    int live = 0;
    TextureId nextTexture = 1;

private:
    int _width;
    int _height;
};

class CountingRasterizer final : public IImageRasterizer {
public:
    bool RasterizeSvg(std::string_view, int aWidth, int aHeight, Bitmap& aOut) override
    {
        ++calls;
        aOut.Resize(aWidth, aHeight);
        return true;
    }
    int calls = 0;
};
