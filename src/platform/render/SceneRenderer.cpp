#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/ParticleSystem.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/IFontRasterizer.h"
#include "platform/render/IImageRasterizer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "util/Text.h"

namespace {
// The target of a frame's first pass: it draws nothing, so drawables only ask for their textures.
class TextureRequestTarget final : public IRenderBackend {
public:
    TextureRequestTarget(int aWidth, int aHeight) : _width(aWidth), _height(aHeight) {}
    int width() const override { return _width; }
    int height() const override { return _height; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    TextureId CreateTexture(const Bitmap&) override { return 0; }
    void DestroyTexture(TextureId) override {}
    void DrawTriangles(TextureId, const RenderVertex*, int, const int*, int) override {}
    void DrawQuad(TextureId, const Vector2[4], Vector2, Vector2, Color32) override {}
    void SetClipRect(const PixelRect*) override {}
    bool ReadPixels(Bitmap&) override { return false; }

private:
    int _width;
    int _height;
};

// Past a few threads the batch is bound by its largest sprite, not by the count.
constexpr unsigned MAX_RASTER_THREADS = 8;
} // namespace

SceneRenderer::SceneRenderer(IRenderBackend& aBackend) : _backend(aBackend) {}

SceneRenderer::~SceneRenderer()
{
    for (auto& [key, e] : _sprites)
        if (e.texture) _backend.DestroyTexture(e.texture);
    for (auto& [key, e] : _texts)
        if (e.texture) _backend.DestroyTexture(e.texture);
}

void SceneRenderer::Render(const Scene& aScene)
{
    ++_frame;
    ++_stats.frames;
    _stats.drawCalls = 0;
    _stats.drawnItems = 0;
    const CameraView view = Camera::MainView();
    if (!_backend.drawsPixels()) return;
    const int w = _backend.width();
    const int h = _backend.height();
    RenderList::Build(aScene, view, w, h, _items);
    {
        TextureRequestTarget requests(w, h);
        _collecting = true;
        DrawItems(requests);
        _collecting = false;
    }
    RasteriseMissing();
    _backend.BeginFrame(view.backgroundColor);
    DrawItems(_backend);
    _backend.EndFrame();
    if (_frame % 60 == 0) Evict();
    _stats.spriteTextures = _sprites.size();
    _stats.textTextures = _texts.size();
}

void SceneRenderer::DrawItems(IRenderBackend& aTarget)
{
    bool clipped = false;
    PixelRect clip;
    for (DrawItem& item : _items) {
        if (item.group.alpha <= 0.0f) continue;
        if (item.clipped != clipped || (item.clipped && !(item.clip == clip))) {
            clipped = item.clipped;
            clip = item.clip;
            aTarget.SetClipRect(clipped ? &clip : nullptr);
        }
        if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
        DrawContext context(*this, aTarget, item.toPixel, item.group.alpha, item.nominalScale);
        if (item.graphic) {
            if (item.graphic->drawColor().a <= 0.0f) continue;
            CallGameCode("Draw", item.graphic, [&] { item.graphic->Draw(context); });
        } else if (item.spriteRenderer) {
            CallGameCode("Draw", item.spriteRenderer, [&] { item.spriteRenderer->Draw(context); });
        } else if (item.particles) {
            CallGameCode("Draw", item.particles, [&] { item.particles->Draw(context); });
        }
        if (!_collecting) ++_stats.drawnItems;
    }
    if (clipped) aTarget.SetClipRect(nullptr);
}

bool SceneRenderer::RasteriserReady()
{
    if (Graphics::imageRasterizer()) return true;
    if (!_warnedNoRasterizer) Log::Warning("No SVG rasteriser installed; sprites are not drawn");
    _warnedNoRasterizer = true;
    return false;
}

void SceneRenderer::RasteriseMissing()
{
    if (_missing.empty()) return;
    IImageRasterizer* rasterizer = Graphics::imageRasterizer();
    const std::size_t count = _missing.size();
    _rasterised.resize(count);
    std::vector<char> ok(count, 0);
    auto rasterise = [&](std::size_t i) {
        const MissingSprite& m = _missing[i];
        ok[i] = rasterizer->RasterizeSvg(m.sprite->svg(), m.key.width, m.key.height, _rasterised[i]) &&
                !_rasterised[i].empty();
    };
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads =
        rasterizer->threadSafe() ? std::min<std::size_t>({count, hardware, MAX_RASTER_THREADS}) : 1;
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) rasterise(i);
    } else {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i = next++; i < count; i = next++) rasterise(i);
        };
        std::vector<std::thread> helpers;
        helpers.reserve(threads - 1);
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
        for (std::thread& t : helpers) t.join();
    }
    // Textures are made here, in the order the frame asked for them, as a draw would have made them.
    for (std::size_t i = 0; i < count; ++i) {
        const MissingSprite& m = _missing[i];
        ++_stats.spriteRasterizations;
        auto it = _sprites.find(m.key);
        if (ok[i]) {
            if (it != _sprites.end()) it->second.texture = _backend.CreateTexture(_rasterised[i]);
        } else {
            // Remembered as failed, so a broken file is reported once and not retried every frame.
            Log::Error(Format("Sprite \"{0}\" could not be rasterised at {1}x{2}", m.sprite->path(), m.key.width,
                              m.key.height));
        }
    }
    _missing.clear();
    _rasterised.clear();
}

TextureId SceneRenderer::SpriteTexture(const Sprite& aSprite, int aWidth, int aHeight)
{
    const SpriteKey key{aSprite.id(), aWidth, aHeight};
    auto it = _sprites.find(key);
    if (it != _sprites.end()) {
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    TextureEntry entry;
    entry.lastUsed = _frame;
    entry.width = aWidth;
    entry.height = aHeight;
    if (_collecting) {
        // Made before the frame is drawn, with the others this frame lacks.
        if (RasteriserReady()) _missing.push_back({key, &aSprite});
        _sprites.emplace(key, entry);
        return 0;
    }
    if (RasteriserReady()) {
        Bitmap pixels;
        ++_stats.spriteRasterizations;
        if (Graphics::imageRasterizer()->RasterizeSvg(aSprite.svg(), aWidth, aHeight, pixels) && !pixels.empty()) {
            entry.texture = _backend.CreateTexture(pixels);
        } else {
            // Remembered as failed, so a broken file is reported once and not retried every frame.
            Log::Error(Format("Sprite \"{0}\" could not be rasterised at {1}x{2}", aSprite.path(), aWidth, aHeight));
        }
    }
    _sprites.emplace(key, entry);
    return entry.texture;
}

void SceneRenderer::TextKey(std::string_view aLine, int aPixelSize, bool aBold, std::string& aOut)
{
    aOut.clear();
    aOut += ToText(aPixelSize);
    aOut += aBold ? 'b' : 'r';
    aOut += '|';
    aOut += aLine;
}

TextRun SceneRenderer::TextTexture(std::string_view aLine, int aPixelSize, bool aBold)
{
    // Built in a kept buffer: a label drawn every frame finds its run without a heap allocation.
    std::string& key = _textKey;
    TextKey(aLine, aPixelSize, aBold, key);
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        it->second.lastUsed = _frame;
        return {it->second.texture, it->second.width, it->second.height};
    }
    TextureEntry entry;
    entry.lastUsed = _frame;
    Bitmap pixels;
    ++_stats.textRenders;
    if (Graphics::fonts().Render(aLine, aPixelSize, aBold, pixels) && !pixels.empty()) {
        entry.texture = _backend.CreateTexture(pixels);
        entry.width = pixels.width;
        entry.height = pixels.height;
    }
    _texts.emplace(key, entry);
    return {entry.texture, entry.width, entry.height};
}

void SceneRenderer::ClearTextCache()
{
    for (auto& [key, e] : _texts)
        if (e.texture) _backend.DestroyTexture(e.texture);
    _texts.clear();
}

void SceneRenderer::Evict()
{
    auto old = [this](const TextureEntry& e) { return _frame - e.lastUsed > EVICT_AFTER_FRAMES; };
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        if (old(it->second)) {
            if (it->second.texture) _backend.DestroyTexture(it->second.texture);
            it = _sprites.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (old(it->second)) {
            if (it->second.texture) _backend.DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}
