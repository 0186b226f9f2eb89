#pragma once
// The engine's backend over an SDL_Renderer: the window's hardware renderer or the software renderer that
// draws into a surface. Draws go into the game area (the renderer's viewport).
// On a hardware renderer small textures (most sprites and labels) live in atlases: square slots of one size on
// large pages, a set of pages per slot size, each picture ringed by a copy of its edge so filtering at the
// border reads what a texture of its own would. Draws from one page can then go to the GPU together. Larger
// textures get a texture each. The software renderer gains nothing from pages (it draws one call at a time)
// and keeps a texture per picture, so its frames stay bit-exact.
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
    // Atlas pages made so far, over every slot size.
    std::size_t atlasPageCount() const;
    // On by default for hardware renderers; applies to textures made from now on.
    void SetUseAtlas(bool aUse) { _useAtlas = aUse; }
    bool usesAtlas() const { return _useAtlas; }

    static constexpr int ATLAS_PAGE_SIZE = 1024;
    // Slot sides, ring included: a texture takes the smallest slot its larger side fits with the ring.
    static constexpr int ATLAS_SLOT_SIZES[3] = {64, 128, 256};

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
        // Where the picture starts on its texture (past the ring when it sits in an atlas slot).
        int x = 0;
        int y = 0;
        int atlas = -1;  // index into _atlases, -1 for a texture of its own
        int slot = -1;
    };
    struct Atlas {
        SDL_Texture* texture;
        int slotSize;
        std::vector<int> freeSlots;
    };
    bool PlaceInAtlas(const Bitmap& aPixels, TextureInfo& aOut);
    // The texture point of a picture's 0..1 coordinate.
    void MapUv(const TextureInfo& aInfo, float aU, float aV, float& aOutU, float& aOutV) const;

    SDL_Renderer* _renderer;
    PixelRect _area;
    std::unordered_map<TextureId, TextureInfo> _textures;
    std::vector<Atlas> _atlases;
    std::vector<std::uint8_t> _slotPixels;
    bool _useAtlas = false;
    TextureId _nextTexture = 1;
    std::vector<SDL_Vertex> _vertices;
};
