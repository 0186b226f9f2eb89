#pragma once
// The engine's backend over an SDL_Renderer: the window's hardware renderer or the software renderer that
// draws into a surface. Draws go into the game area (the renderer's viewport).
#include <unordered_map>
#include <vector>

#include "platform/render/IRenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

class SdlRenderBackend : public IRenderBackend {
public:
    // Not owned.
    explicit SdlRenderBackend(SDL_Renderer* aRenderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // The game area inside the renderer's output, in output pixels; the rest is letterbox.
    void SetGameArea(const PixelRect& aArea);
    const PixelRect& gameArea() const { return _area; }

    int width() const override { return _area.width; }
    int height() const override { return _area.height; }
    void BeginFrame(Color aClear) override;
    void EndFrame() override;
    TextureId CreateTexture(const Bitmap& aPixels) override;
    void DestroyTexture(TextureId aTexture) override;
    void DrawTriangles(TextureId aTexture, const RenderVertex* aVertices, int aVertexCount, const int* aIndices,
                       int aIndexCount) override;
    void DrawQuad(TextureId aTexture, const Vector2 aCorners[4], Vector2 aUvMin, Vector2 aUvMax, Color32 aColor) override;
    void SetClipRect(const PixelRect* aClip) override;
    bool ReadPixels(Bitmap& aOut) override;

    std::size_t textureCount() const { return _textures.size(); }

protected:
    SDL_Renderer* renderer() const { return _renderer; }
    // For owners that destroy the renderer themselves, before they do.
    void DestroyAllTexturesNow();
    // Whether EndFrame shows the frame (a window) or only finishes it (a surface).
    virtual bool presents() const { return false; }

private:
    struct TextureInfo {
        SDL_Texture* texture;
        int width;
        int height;
    };
    SDL_Renderer* _renderer;
    PixelRect _area;
    std::unordered_map<TextureId, TextureInfo> _textures;
    TextureId _nextTexture = 1;
    std::vector<SDL_Vertex> _vertices;
};
