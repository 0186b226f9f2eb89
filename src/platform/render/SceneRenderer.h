#pragma once
// Draws a scene through one backend and keeps that backend's textures: a sprite is rasterised once per pixel
// size it is drawn at, a text run once per (text, size, weight) and tinted when drawn. Entries nobody drew
// for a while are freed. Each frame first runs its drawables against a target that draws nothing, to learn
// which sprites the cache lacks; those are rasterised together (side by side when the rasteriser allows)
// before anything is drawn, so a frame that brings many new sprites at once does not make them one by one.
// Whatever lies under a later opaque fill of the whole target (a loading screen) is neither asked nor drawn;
// on later frames it is asked for its textures a little at a time, its sprites made on other threads, so it
// is ready when the cover lifts.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawContext.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/RenderList.h"

class Scene;
class Sprite;

class SceneRenderer {
public:
    static constexpr std::uint64_t EVICT_AFTER_FRAMES = 600;

    struct Stats {
        std::uint64_t frames = 0;
        std::uint64_t spriteRasterizations = 0;
        std::uint64_t textRenders = 0;
        std::uint64_t drawCalls = 0;      // last frame
        std::uint64_t drawnItems = 0;     // last frame
        std::size_t spriteTextures = 0;
        std::size_t textTextures = 0;
        std::uint64_t hiddenItems = 0;     // last frame: under an opaque cover, not drawn
    };

    explicit SceneRenderer(IRenderBackend& aBackend);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // One whole frame: clear to the camera's background, draw, finish.
    void Render(const Scene& aScene);
    // Makes, now, every sprite still being made on other threads.
    void FinishBackgroundWork();
    // The items of the last frame, in draw order.
    const std::vector<DrawItem>& lastFrame() const { return _items; }
    const Stats& stats() const { return _stats; }
    IRenderBackend& backend() const { return _backend; }

    TextureId SpriteTexture(const Sprite& aSprite, int aWidth, int aHeight);
    TextRun TextTexture(std::string_view aLine, int aPixelSize, bool aBold);
    void ClearTextCache();
    void CountDraw()
    {
        if (!_collecting) ++_stats.drawCalls;
    }
    // At least aCount vertices, reused by every draw of every frame (a draw hands them on before the next).
    std::vector<RenderVertex>& VertexScratch(std::size_t aCount)
    {
        if (_vertices.size() < aCount) _vertices.resize(aCount);
        return _vertices;
    }

private:
    struct SpriteKey {
        std::uint32_t sprite;
        int width;
        int height;
        bool operator==(const SpriteKey&) const = default;
    };
    struct SpriteKeyHash {
        std::size_t operator()(const SpriteKey& k) const
        {
            return (static_cast<std::size_t>(k.sprite) * 73856093u) ^ (static_cast<std::size_t>(k.width) * 19349663u) ^
                   (static_cast<std::size_t>(k.height) * 83492791u);
        }
    };
    struct TextureEntry {
        TextureId texture = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
        bool pending = false;  // being made on other threads
    };
    struct MissingSprite {
        SpriteKey key;
        const Sprite* sprite;
    };
    struct BackgroundBatch;
    std::size_t FirstSeenItem(int aWidth, int aHeight);
    void DrawItems(IRenderBackend& aTarget, std::size_t aFirst, std::size_t aEnd);
    void AskHiddenItems(std::size_t aEnd, int aWidth, int aHeight);
    void RasteriseMissing();
    void StartBackground();
    void HarvestBackground(bool aWait);
    bool RasteriserReady();
    void Evict();
    static void TextKey(std::string_view aLine, int aPixelSize, bool aBold, std::string& aOut);

    IRenderBackend& _backend;
    std::vector<DrawItem> _items;
    std::vector<RenderVertex> _vertices;
    std::unordered_map<SpriteKey, TextureEntry, SpriteKeyHash> _sprites;
    std::unordered_map<std::string, TextureEntry> _texts;
    std::string _textKey;
    // Sprites the frame's first pass asked for and the cache lacked, in the order they were asked for.
    std::vector<MissingSprite> _missing;
    std::vector<Bitmap> _rasterised;
    // Sprites hidden items lack, made on other threads; their entries wait with no texture until harvested.
    std::vector<MissingSprite> _hiddenMissing;
    std::unique_ptr<BackgroundBatch> _background;
    bool _collecting = false;
    bool _askingHidden = false;
    bool _needsBackground = false;
    std::uint64_t _frame = 0;
    Stats _stats;
    bool _warnedNoRasterizer = false;
};
