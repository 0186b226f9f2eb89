#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "platform/ParticleSystem.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/IFontRasterizer.h"
#include "platform/render/IImageRasterizer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SvgInfo.h"
#include "platform/ui/Graphic.h"
#include "platform/Text.h"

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
// A sprite this large (in pixels) is made in bands of at least this many rows, at most MAX_BANDS of them.
constexpr long long BAND_MIN_PIXELS = 64 * 1024;
constexpr int BAND_MIN_ROWS = 64;
constexpr int MAX_BANDS = 8;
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
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = rasterizer->threadSafe() ? std::min<std::size_t>(hardware, MAX_RASTER_THREADS) : 1;
    // A large sprite is cut into bands of rows, so it does not hold up the batch alone. The cut depends only
    // on the sprite's size, never on the machine's threads, so every machine makes the same pixels.
    struct Piece {
        std::size_t sprite;
        int top;
        int bottom;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < count; ++i) {
        const SpriteKey& k = _missing[i].key;
        int bands = 1;
        if (rasterizer->threadSafe() && static_cast<long long>(k.width) * k.height >= BAND_MIN_PIXELS)
            bands = std::clamp(k.height / BAND_MIN_ROWS, 1, MAX_BANDS);
        for (int b = 0; b < bands; ++b) pieces.push_back({i, k.height * b / bands, k.height * (b + 1) / bands});
    }
    // Largest first: the batch then takes about as long as its largest piece, not that plus whatever happened
    // to be drawn before it.
    const auto area = [this](const Piece& p) { return static_cast<long long>(_missing[p.sprite].key.width) * (p.bottom - p.top); };
    std::stable_sort(pieces.begin(), pieces.end(), [&](const Piece& a, const Piece& b) { return area(a) > area(b); });
    std::vector<Bitmap> parts(pieces.size());
    std::vector<char> partOk(pieces.size(), 0);
    auto rasterise = [&](std::size_t p) {
        const Piece& piece = pieces[p];
        const MissingSprite& m = _missing[piece.sprite];
        const int rows = piece.bottom - piece.top;
        const bool whole = rows == m.key.height;
        const bool made = whole ? rasterizer->RasterizeSvg(m.sprite->svg(), m.key.width, m.key.height, parts[p])
                                : rasterizer->RasterizeSvg(SvgInfo::RowBand(m.sprite->svg(), m.key.height, piece.top, piece.bottom),
                                                           m.key.width, rows, parts[p]);
        partOk[p] = made && parts[p].width == m.key.width && parts[p].height == rows;
    };
    const std::size_t workers = std::min(threads, pieces.size());
    if (workers <= 1) {
        for (std::size_t p = 0; p < pieces.size(); ++p) rasterise(p);
    } else {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t p = next++; p < pieces.size(); p = next++) rasterise(p);
        };
        std::vector<std::thread> helpers;
        helpers.reserve(workers - 1);
        for (std::size_t t = 1; t < workers; ++t) helpers.emplace_back(work);
        work();
        for (std::thread& t : helpers) t.join();
    }
    // The bands of each sprite put back together.
    _rasterised.resize(count);
    std::vector<char> ok(count, 1);
    std::vector<int> pieceCount(count, 0);
    for (const Piece& piece : pieces) ++pieceCount[piece.sprite];
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const Piece& piece = pieces[p];
        const SpriteKey& k = _missing[piece.sprite].key;
        if (!partOk[p]) {
            ok[piece.sprite] = 0;
            continue;
        }
        Bitmap& whole = _rasterised[piece.sprite];
        if (pieceCount[piece.sprite] == 1) {
            whole = std::move(parts[p]);
            continue;
        }
        if (whole.empty()) whole.Resize(k.width, k.height);
        for (int y = piece.top; y < piece.bottom; ++y)
            std::memcpy(whole.At(0, y), parts[p].At(0, y - piece.top), static_cast<std::size_t>(k.width) * 4u);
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
