#include "platform/render/SceneRenderer.h"

#include "platform/ParticleSystem.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/IFontRasterizer.h"
#include "platform/render/IImageRasterizer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/Text.h"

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
    _backend.BeginFrame(view.backgroundColor);
    bool clipped = false;
    PixelRect clip;
    for (DrawItem& item : _items) {
        if (item.group.alpha <= 0.0f) continue;
        if (item.clipped != clipped || (item.clipped && !(item.clip == clip))) {
            clipped = item.clipped;
            clip = item.clip;
            _backend.SetClipRect(clipped ? &clip : nullptr);
        }
        if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
        DrawContext context(*this, _backend, item.toPixel, item.group.alpha, item.nominalScale);
        if (item.graphic) {
            if (item.graphic->drawColor().a <= 0.0f) continue;
            CallGameCode("Draw", item.graphic, [&] { item.graphic->Draw(context); });
        } else if (item.spriteRenderer) {
            CallGameCode("Draw", item.spriteRenderer, [&] { item.spriteRenderer->Draw(context); });
        } else if (item.particles) {
            CallGameCode("Draw", item.particles, [&] { item.particles->Draw(context); });
        }
        ++_stats.drawnItems;
    }
    if (clipped) _backend.SetClipRect(nullptr);
    _backend.EndFrame();
    if (_frame % 60 == 0) Evict();
    _stats.spriteTextures = _sprites.size();
    _stats.textTextures = _texts.size();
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
    IImageRasterizer* rasterizer = Graphics::imageRasterizer();
    if (!rasterizer) {
        if (!_warnedNoRasterizer) Log::Warning("No SVG rasteriser installed; sprites are not drawn");
        _warnedNoRasterizer = true;
    } else {
        Bitmap pixels;
        ++_stats.spriteRasterizations;
        if (rasterizer->RasterizeSvg(aSprite.svg(), aWidth, aHeight, pixels) && !pixels.empty()) {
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
