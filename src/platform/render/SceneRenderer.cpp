#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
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
#include "platform/ui/Image.h"
#include "platform/Text.h"

namespace {
// The target of a frame's first pass: it draws nothing, so drawables only ask for their textures.
class TextureRequestTarget : public IRenderBackend {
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
// The most a frame spends asking hidden items for their textures (their texts are made then and there).
constexpr auto HIDDEN_ASK_BUDGET = std::chrono::milliseconds(3);

struct SpriteJob {
    std::string_view svg;
    int width;
    int height;
};

// Makes every job's pixels, side by side when the rasteriser allows; aOk[i] tells whether job i was made.
void RasteriseJobs(IImageRasterizer& aRasterizer, const std::vector<SpriteJob>& aJobs, std::vector<Bitmap>& aOut,
                   std::vector<char>& aOk)
{
    const std::size_t count = aJobs.size();
    aOut.assign(count, Bitmap{});
    aOk.assign(count, 1);
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = aRasterizer.threadSafe() ? std::min<std::size_t>(hardware, MAX_RASTER_THREADS) : 1;
    // A large sprite is cut into bands of rows, so it does not hold up the batch alone. The cut depends only
    // on the sprite's size, never on the machine's threads, so every machine makes the same pixels.
    struct Piece {
        std::size_t sprite;
        int top;
        int bottom;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < count; ++i) {
        const SpriteJob& k = aJobs[i];
        int bands = 1;
        if (aRasterizer.threadSafe() && static_cast<long long>(k.width) * k.height >= BAND_MIN_PIXELS)
            bands = std::clamp(k.height / BAND_MIN_ROWS, 1, MAX_BANDS);
        for (int b = 0; b < bands; ++b) pieces.push_back({i, k.height * b / bands, k.height * (b + 1) / bands});
    }
    // Largest first: the batch then takes about as long as its largest piece, not that plus whatever happened
    // to be drawn before it.
    const auto area = [&](const Piece& p) { return static_cast<long long>(aJobs[p.sprite].width) * (p.bottom - p.top); };
    std::stable_sort(pieces.begin(), pieces.end(), [&](const Piece& a, const Piece& b) { return area(a) > area(b); });
    std::vector<Bitmap> parts(pieces.size());
    std::vector<char> partOk(pieces.size(), 0);
    auto rasterise = [&](std::size_t p) {
        const Piece& piece = pieces[p];
        const SpriteJob& m = aJobs[piece.sprite];
        const int rows = piece.bottom - piece.top;
        const bool whole = rows == m.height;
        const bool made = whole ? aRasterizer.RasterizeSvg(m.svg, m.width, m.height, parts[p])
                                : aRasterizer.RasterizeSvg(SvgInfo::RowBand(m.svg, m.height, piece.top, piece.bottom),
                                                           m.width, rows, parts[p]);
        partOk[p] = made && parts[p].width == m.width && parts[p].height == rows;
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
    std::vector<int> pieceCount(count, 0);
    for (const Piece& piece : pieces) ++pieceCount[piece.sprite];
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const Piece& piece = pieces[p];
        const SpriteJob& k = aJobs[piece.sprite];
        if (!partOk[p]) {
            aOk[piece.sprite] = 0;
            continue;
        }
        Bitmap& whole = aOut[piece.sprite];
        if (pieceCount[piece.sprite] == 1) {
            whole = std::move(parts[p]);
            continue;
        }
        if (whole.empty()) whole.Resize(k.width, k.height);
        for (int y = piece.top; y < piece.bottom; ++y)
            std::memcpy(whole.At(0, y), parts[p].At(0, y - piece.top), static_cast<std::size_t>(k.width) * 4u);
    }
}

// Tells whether one item's draw paints every pixel of the target in one opaque colour: a single upright,
// untextured quad over the whole target. Such a quad leaves nothing of what was drawn before it.
class CoverProbe final : public TextureRequestTarget {
public:
    using TextureRequestTarget::TextureRequestTarget;
    void DrawTriangles(TextureId, const RenderVertex*, int, const int*, int) override { ++_draws; }
    void DrawQuad(TextureId aTexture, const Vector2 aCorners[4], Vector2, Vector2, Color32 aColor) override
    {
        ++_draws;
        const bool upright = aCorners[0].y == aCorners[1].y && aCorners[1].x == aCorners[2].x &&
                             aCorners[2].y == aCorners[3].y && aCorners[3].x == aCorners[0].x;
        _covers = aTexture == 0 && aColor.a == 255 && upright && aCorners[0].x <= 0.0f && aCorners[0].y <= 0.0f &&
                  aCorners[1].x >= static_cast<float>(width()) && aCorners[3].y >= static_cast<float>(height());
    }

    bool covers() const { return _draws == 1 && _covers; }

private:
    int _draws = 0;
    bool _covers = false;
};
} // namespace

// Sprites of hidden items, made on a thread of their own (and its helpers) while frames go on.
struct SceneRenderer::BackgroundBatch {
    std::vector<SpriteKey> keys;
    std::vector<std::string> svgs;  // copies: the batch does not reach into the sprite registry
    std::vector<Bitmap> pixels;
    std::vector<char> ok;
    std::atomic<bool> done{false};
    std::thread worker;
};

SceneRenderer::SceneRenderer(IRenderBackend& aBackend) : _backend(aBackend) {}

SceneRenderer::~SceneRenderer()
{
    if (_background && _background->worker.joinable()) _background->worker.join();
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
    _stats.hiddenItems = 0;
    const CameraView view = Camera::MainView();
    if (!_backend.drawsPixels()) return;
    const int w = _backend.width();
    const int h = _backend.height();
    RenderList::Build(aScene, view, w, h, _items);
    HarvestBackground(false);
    const std::size_t firstSeen = FirstSeenItem(w, h);
    _stats.hiddenItems = firstSeen;
    {
        TextureRequestTarget requests(w, h);
        _collecting = true;
        DrawItems(requests, firstSeen, _items.size());
        _collecting = false;
    }
    // A shown item needs a sprite the background is still making.
    if (_needsBackground) HarvestBackground(true);
    _needsBackground = false;
    const bool shownComplete = _missing.empty();
    RasteriseMissing();
    _backend.BeginFrame(view.backgroundColor);
    DrawItems(_backend, firstSeen, _items.size());
    _backend.EndFrame();
    // What lies hidden is asked after the frame is out, and only on frames that made nothing for what is
    // shown, so the frame a cover first appears on (the game's first) costs no more than what it shows.
    const IImageRasterizer* rasterizer = Graphics::imageRasterizer();
    if (firstSeen > 0 && shownComplete && !_background && rasterizer && rasterizer->threadSafe())
        AskHiddenItems(firstSeen, w, h);
    if (_frame % 60 == 0) Evict();
    _stats.spriteTextures = _sprites.size();
    _stats.textTextures = _texts.size();
}

std::size_t SceneRenderer::FirstSeenItem(int aWidth, int aHeight)
{
    for (std::size_t i = _items.size(); i-- > 0;) {
        DrawItem& item = _items[i];
        if (item.clipped || item.group.alpha < 1.0f) continue;
        // Only a plain fill qualifies, and asking one to draw costs nothing: no texture, no text.
        const Image* image = ComponentAs<Image>(item.graphic);
        if (!image || !image->PaintsPlainFill()) continue;
        CoverProbe probe(aWidth, aHeight);
        DrawContext context(*this, probe, item.toPixel, item.group.alpha, item.nominalScale);
        _collecting = true;
        CallGameCode("Draw", item.graphic, [&] { item.graphic->Draw(context); });
        _collecting = false;
        if (probe.covers()) return i;
    }
    return 0;
}

void SceneRenderer::AskHiddenItems(std::size_t aEnd, int aWidth, int aHeight)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    TextureRequestTarget requests(aWidth, aHeight);
    _collecting = true;
    _askingHidden = true;
    // A few items at a time against the clock: items already served cost next to nothing, so each frame
    // gets further until every hidden item has what it needs.
    constexpr std::size_t STEP = 8;
    for (std::size_t i = 0; i < aEnd; i += STEP) {
        DrawItems(requests, i, std::min(aEnd, i + STEP));
        if (Clock::now() - start > HIDDEN_ASK_BUDGET) break;
    }
    _askingHidden = false;
    _collecting = false;
    StartBackground();
}

void SceneRenderer::StartBackground()
{
    if (_hiddenMissing.empty()) return;
    IImageRasterizer* rasterizer = Graphics::imageRasterizer();
    auto batch = std::make_unique<BackgroundBatch>();
    batch->keys.reserve(_hiddenMissing.size());
    batch->svgs.reserve(_hiddenMissing.size());
    for (const MissingSprite& m : _hiddenMissing) {
        batch->keys.push_back(m.key);
        batch->svgs.emplace_back(m.sprite->svg());
    }
    _hiddenMissing.clear();
    BackgroundBatch& b = *batch;
    b.worker = std::thread([&b, rasterizer] {
        std::vector<SpriteJob> jobs;
        jobs.reserve(b.keys.size());
        for (std::size_t i = 0; i < b.keys.size(); ++i) jobs.push_back({b.svgs[i], b.keys[i].width, b.keys[i].height});
        RasteriseJobs(*rasterizer, jobs, b.pixels, b.ok);
        b.done.store(true, std::memory_order_release);
    });
    _background = std::move(batch);
}

void SceneRenderer::HarvestBackground(bool aWait)
{
    if (!_background) return;
    if (!aWait && !_background->done.load(std::memory_order_acquire)) return;
    _background->worker.join();
    const std::unique_ptr<BackgroundBatch> batch = std::move(_background);
    for (std::size_t i = 0; i < batch->keys.size(); ++i) {
        ++_stats.spriteRasterizations;
        auto it = _sprites.find(batch->keys[i]);
        if (it == _sprites.end()) continue;  // evicted while it was being made
        it->second.pending = false;
        if (batch->ok[i] && !batch->pixels[i].empty()) {
            it->second.texture = _backend.CreateTexture(batch->pixels[i]);
        } else {
            Log::Error(Format("Sprite could not be rasterised at {0}x{1}", batch->keys[i].width, batch->keys[i].height));
        }
    }
}

void SceneRenderer::FinishBackgroundWork() { HarvestBackground(true); }

void SceneRenderer::DrawItems(IRenderBackend& aTarget, std::size_t aFirst, std::size_t aEnd)
{
    bool clipped = false;
    PixelRect clip;
    for (std::size_t i = aFirst; i < aEnd; ++i) {
        DrawItem& item = _items[i];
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
    std::vector<SpriteJob> jobs;
    jobs.reserve(count);
    for (const MissingSprite& m : _missing) jobs.push_back({m.sprite->svg(), m.key.width, m.key.height});
    std::vector<char> ok;
    RasteriseJobs(*rasterizer, jobs, _rasterised, ok);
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
        if (it->second.pending && _collecting && !_askingHidden) _needsBackground = true;
        return it->second.texture;
    }
    TextureEntry entry;
    entry.lastUsed = _frame;
    entry.width = aWidth;
    entry.height = aHeight;
    if (_collecting) {
        if (RasteriserReady()) {
            // A hidden item's sprite is made on other threads; a shown one's before the frame is drawn,
            // with the others this frame lacks.
            if (_askingHidden) {
                entry.pending = true;
                _hiddenMissing.push_back({key, &aSprite});
            } else {
                _missing.push_back({key, &aSprite});
            }
        }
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
