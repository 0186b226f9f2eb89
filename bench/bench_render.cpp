// Software rendering of the busiest battle screen at 540×960: the crowded battle of bench_battle (200 enemies,
// 1,000 bullets, 500 coins, a full board) drawn by the engine, against a bare SDL program drawing the same
// sprites. One engine frame is recorded (every quad and triangle list, with its texture's pixels and its
// clip); the bare side uploads those textures to an SDL software renderer of its own and draws the list with
// plain SDL calls: upright quads as copies, every other quad and triangle list as geometry. Both run in one
// process, one after the other, so their times compare side by side.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <map>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "support/CrowdedBattle.h"

namespace {
// The recorder, the engine's backend and the bare SDL surface all use this one size, so recorded
// corners and clips mean the same pixels in each.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// What one engine frame asks of its backend, kept so a bare SDL program can draw exactly the same.
class FrameRecorder final : public IRenderBackend {
public:
    // One recorded call. With quad set, corners, uvMin, uvMax and color count; otherwise vertices
    // and indices do. The clip rectangle means something only while clipped is true.
    struct Draw {
        TextureId texture = 0;
        bool quad = false;
        Vector2 corners[4];
        Vector2 uvMin, uvMax;
        Color32 color;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        bool clipped = false;
        PixelRect clip;
    };

    int width() const override { return WIDTH; }
    int height() const override { return HEIGHT; }
    // Keeps only the latest frame's draws. The textures stay, because later draws may refer to
    // ones created earlier.
    void BeginFrame(Color aClear) override
    {
        clear = Color32(aClear);
        draws.clear();
        _clipped = false;
    }
    void EndFrame() override {}
    // Keeps the pixels under the id it hands out. Ids start at 1, which leaves 0 free to mean no
    // texture.
    TextureId CreateTexture(const Bitmap& aPixels) override
    {
        textures[_next] = aPixels;
        return _next++;
    }
    // Kept: the recording renderer frees its textures when it goes, and the replays still need their pixels.
    void DestroyTexture(TextureId) override {}
    void DrawTriangles(TextureId aTexture, const RenderVertex* aVertices, int aCount, const int* aIndices, int aIndexCount) override
    {
        Draw d = Begin(aTexture);
        // The arrays are copied, since the caller's pointers are only good for the duration of the
        // call.
        d.vertices.assign(aVertices, aVertices + aCount);
        d.indices.assign(aIndices, aIndices + aIndexCount);
        draws.push_back(std::move(d));
    }
    void DrawQuad(TextureId aTexture, const Vector2 aCorners[4], Vector2 aUvMin, Vector2 aUvMax, Color32 aColor) override
    {
        Draw d = Begin(aTexture);
        d.quad = true;
        for (int i = 0; i < 4; ++i) d.corners[i] = aCorners[i];
        d.uvMin = aUvMin;
        d.uvMax = aUvMax;
        d.color = aColor;
        draws.push_back(std::move(d));
    }
    void SetClipRect(const PixelRect* aClip) override
    {
        // A null clip switches clipping off but leaves the old rectangle in _clip, so the flag
        // decides, not the rectangle.
        _clipped = aClip != nullptr;
        if (aClip) _clip = *aClip;
    }
    // Nothing is drawn here, so there are no pixels to give back.
    bool ReadPixels(Bitmap&) override { return false; }

    Color32 clear;
    std::vector<Draw> draws;
    std::map<TextureId, Bitmap> textures;

private:
    // Stamps the current clip on every draw, so the list can be replayed without recording clip
    // changes as steps of their own.
    Draw Begin(TextureId aTexture) const
    {
        Draw d;
        d.texture = aTexture;
        d.clipped = _clipped;
        d.clip = _clip;
        return d;
    }
    TextureId _next = 1;
    bool _clipped = false;
    PixelRect _clip;
};

// The yardstick: nothing but SDL, drawing a recorded frame.
class BareSdlFrame {
public:
    // Does all conversion to SDL types up front, so Draw only issues calls. The frame is kept by
    // reference and must outlive this object.
    explicit BareSdlFrame(const FrameRecorder& aFrame) : _frame(aFrame)
    {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
        _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        // Leaves the object without a renderer; ok() then reports false and Draw must not be
        // called.
        if (!_renderer) return;
        for (const auto& [id, pixels] : aFrame.textures) {
            SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
            // A texture that can't be created is left out of the map, and Draw then treats its
            // sprites as untextured.
            if (!t) continue;
            // The pitch is in bytes, four per RGBA pixel: a texture 64 pixels wide has rows of 256
            // bytes.
            SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            _textures[id] = {t, pixels.width, pixels.height};
        }
        // Quads are packed four vertices each in draw order, with no gaps for triangle lists; Draw
        // walks them with its own running index.
        for (const FrameRecorder::Draw& d : aFrame.draws) {
            if (!d.quad) continue;
            const SDL_Color c{d.color.r, d.color.g, d.color.b, d.color.a};
            const Vector2 uv[4] = {{d.uvMin.x, d.uvMin.y}, {d.uvMax.x, d.uvMin.y}, {d.uvMax.x, d.uvMax.y}, {d.uvMin.x, d.uvMax.y}};
            for (int i = 0; i < 4; ++i) _quadVertices.push_back({{d.corners[i].x, d.corners[i].y}, c, {uv[i].x, uv[i].y}});
        }
        // One entry per draw, left empty for quads, so that the draw's own index finds its
        // vertices.
        for (const FrameRecorder::Draw& d : aFrame.draws) {
            std::vector<SDL_Vertex> v;
            for (const RenderVertex& s : d.vertices)
                v.push_back({{s.position.x, s.position.y}, {s.color.r, s.color.g, s.color.b, s.color.a}, {s.uv.x, s.uv.y}});
            _listVertices.push_back(std::move(v));
        }
    }
    ~BareSdlFrame()
    {
        // Textures belong to the renderer and the renderer draws into the surface, so they are
        // freed in that order.
        for (auto& [id, t] : _textures) SDL_DestroyTexture(t.texture);
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }
    BareSdlFrame(const BareSdlFrame&) = delete;
    BareSdlFrame& operator=(const BareSdlFrame&) = delete;

    bool ok() const { return _renderer != nullptr; }

    void Draw()
    {
        // The last call may have ended with a clip set; this matches the renderer to the local
        // flag, which starts as false.
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, _frame.clear.r, _frame.clear.g, _frame.clear.b, 255);
        SDL_RenderClear(_renderer);
        // Splits a quad into two triangles that share the diagonal from corner 0 to corner 2.
        static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
        std::size_t quad = 0;
        bool clipped = false;
        for (std::size_t i = 0; i < _frame.draws.size(); ++i) {
            const FrameRecorder::Draw& d = _frame.draws[i];
            // A clipped draw sets its rectangle each time, as it may differ from the one before.
            // Among unclipped draws only the first after a clipped one makes a call, to switch
            // clipping off.
            if (d.clipped != clipped || d.clipped) {
                clipped = d.clipped;
                const SDL_Rect r{d.clip.x, d.clip.y, d.clip.width, d.clip.height};
                SDL_RenderSetClipRect(_renderer, clipped ? &r : nullptr);
            }
            auto it = _textures.find(d.texture);
            const Texture* t = it == _textures.end() ? nullptr : &it->second;
            SDL_Texture* texture = t ? t->texture : nullptr;
            if (!d.quad) {
                if (texture) {
                    // The colour is already in the vertices, so any tint left on the texture by an
                    // earlier copy is set back to neutral.
                    SDL_SetTextureColorMod(texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(texture, 255);
                }
                // Counts for lists without a texture; a textured one blends by the mode set on its
                // texture.
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                const std::vector<SDL_Vertex>& v = _listVertices[i];
                SDL_RenderGeometry(_renderer, texture, v.data(), static_cast<int>(v.size()), d.indices.data(), static_cast<int>(d.indices.size()));
                continue;
            }
            const SDL_Vertex* corners = &_quadVertices[quad];
            // Advanced before any of the paths below can leave the loop body, so a skipped quad
            // doesn't shift the vertices of those after it.
            quad += 4;
            // A plain copy fits only a rectangle whose corners run top left, top right, bottom
            // right, bottom left, with a positive size and texture coordinates that don't run
            // backwards. Rotated or mirrored sprites go through geometry instead, as
            // SDL_RenderCopyF can neither turn nor flip.
            const bool upright = d.corners[0].y == d.corners[1].y && d.corners[1].x == d.corners[2].x && d.corners[2].y == d.corners[3].y &&
                                 d.corners[3].x == d.corners[0].x && d.corners[1].x > d.corners[0].x && d.corners[3].y > d.corners[0].y &&
                                 d.uvMax.x >= d.uvMin.x && d.uvMax.y >= d.uvMin.y;
            if (!upright) {
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                if (texture) {
                    SDL_SetTextureColorMod(texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(texture, 255);
                }
                SDL_RenderGeometry(_renderer, texture, corners, 4, QUAD, 6);
                continue;
            }
            const SDL_FRect dst{d.corners[0].x, d.corners[0].y, d.corners[1].x - d.corners[0].x, d.corners[3].y - d.corners[0].y};
            if (!texture) {
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_renderer, d.color.r, d.color.g, d.color.b, d.color.a);
                SDL_RenderFillRectF(_renderer, &dst);
                continue;
            }
            // Turns texture coordinates into whole pixels, rounding to the nearest: on a texture
            // 64 wide, 0.25 to 0.75 becomes 16 to 48, a source 32 pixels wide.
            const int x0 = static_cast<int>(std::lround(d.uvMin.x * static_cast<float>(t->width)));
            const int x1 = static_cast<int>(std::lround(d.uvMax.x * static_cast<float>(t->width)));
            const int y0 = static_cast<int>(std::lround(d.uvMin.y * static_cast<float>(t->height)));
            const int y1 = static_cast<int>(std::lround(d.uvMax.y * static_cast<float>(t->height)));
            // A source that rounds to nothing is not drawn: 0.25 to 0.255 of 64 pixels gives 16 at
            // both ends.
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
            // A copy has no vertex colours, so the sprite's tint and alpha go through the texture.
            // They are set before each copy because many sprites can share one texture.
            SDL_SetTextureColorMod(texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(texture, d.color.a);
            SDL_RenderCopyF(_renderer, texture, &src, &dst);
        }
        // SDL may queue draw calls; the flush makes the rasterising happen inside the timed call.
        SDL_RenderFlush(_renderer);
    }

private:
    // The size is kept beside the handle to turn texture coordinates into pixels without asking
    // SDL for each sprite.
    struct Texture {
        SDL_Texture* texture;
        int width;
        int height;
    };
    const FrameRecorder& _frame;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::map<TextureId, Texture> _textures;
    std::vector<SDL_Vertex> _quadVertices;
    std::vector<std::vector<SDL_Vertex>> _listVertices;
};

struct BusiestScreen {
    CrowdedBattle battle{200};
    // The battle is a member, so it is fully built before this body runs; the rasterizers are then
    // in place before the first render.
    BusiestScreen() { SdlGraphics::EnsureRasterizers(); }
};

// Attaches the size of the recorded frame to each result, so a reader can check that the compared
// runs drew the same amount.
void Report(benchmark::State& aState, const FrameRecorder& aFrame, std::size_t aDraws, std::size_t aRotated)
{
    aState.counters["textures"] = static_cast<double>(aFrame.textures.size());
    aState.counters["draws"] = static_cast<double>(aDraws);
    aState.counters["not_upright"] = static_cast<double>(aRotated);
}

// Counts triangle lists and quads whose top edge isn't level or whose right edge isn't vertical.
// It is a looser test than the one in BareSdlFrame::Draw: mirrored quads are not counted here.
std::size_t NotUpright(const FrameRecorder& aFrame)
{
    std::size_t n = 0;
    for (const auto& d : aFrame.draws)
        if (!d.quad || d.corners[0].y != d.corners[1].y || d.corners[1].x != d.corners[2].x) ++n;
    return n;
}
} // namespace

static void BM_SoftwareRenderBusiestBattle(benchmark::State& aState)
{
    BusiestScreen screen;
    // Serves only the reported counters in this benchmark; the timed loop renders the scene
    // itself.
    FrameRecorder recorder;
    {
        // The recording renderer ends with this scope, before the timed renderer exists. The
        // recorder keeps the draws and the pixels.
        SceneRenderer recording(recorder);
        recording.Render(screen.battle.scene());
    }
    SoftwareRenderBackend backend(WIDTH, HEIGHT);
    SceneRenderer renderer(backend);
    renderer.Render(screen.battle.scene());  // every sprite rasterised before the clock runs
    // Taken after the warm-up render, so the counter shows only sprites rasterised again during
    // the loop, which should be none if the first frame's results are reused.
    const std::uint64_t rasterised = renderer.stats().spriteRasterizations;
    const std::size_t before = AllocationCount();
    for (auto _ : aState) renderer.Render(screen.battle.scene());
    aState.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(aState.iterations());
    aState.counters["rasterised_in_loop"] = static_cast<double>(renderer.stats().spriteRasterizations - rasterised);
    Report(aState, recorder, recorder.draws.size(), NotUpright(recorder));
}
BENCHMARK(BM_SoftwareRenderBusiestBattle)->Unit(benchmark::kMillisecond)->Iterations(40);

static void BM_SoftwareRenderBareSdlSameSprites(benchmark::State& aState)
{
    BusiestScreen screen;
    FrameRecorder recorder;
    {
        SceneRenderer recording(recorder);
        recording.Render(screen.battle.scene());
    }
    BareSdlFrame bare(recorder);
    if (!bare.ok()) {
        aState.SkipWithError("no SDL software renderer");
        return;
    }
    // One untimed draw first, as the engine's side also gets a render before its clock starts.
    bare.Draw();
    const std::size_t before = AllocationCount();
    for (auto _ : aState) bare.Draw();
    aState.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(aState.iterations());
    Report(aState, recorder, recorder.draws.size(), NotUpright(recorder));
}
BENCHMARK(BM_SoftwareRenderBareSdlSameSprites)->Unit(benchmark::kMillisecond)->Iterations(40);

// The recorded frame through the engine's own backend, without the scene walk: tells the backend's share of
// the engine's time from the share of building the draw list and running each drawable.
static void BM_SoftwareRenderBackendReplay(benchmark::State& aState)
{
    BusiestScreen screen;
    FrameRecorder recorder;
    {
        SceneRenderer recording(recorder);
        recording.Render(screen.battle.scene());
    }
    SoftwareRenderBackend backend(WIDTH, HEIGHT);
    // Maps the recorder's texture ids to the ones this backend hands out for the same pixels, as
    // the two number their textures independently.
    std::map<TextureId, TextureId> ids;
    for (const auto& [id, pixels] : recorder.textures) ids[id] = backend.CreateTexture(pixels);
    auto replay = [&] {
        backend.BeginFrame(Color(recorder.clear));
        for (const FrameRecorder::Draw& d : recorder.draws) {
            backend.SetClipRect(d.clipped ? &d.clip : nullptr);
            // Id 0, no texture, is passed on as it is and never looked up, since operator[] would
            // add an entry for it.
            const TextureId t = d.texture ? ids[d.texture] : 0;
            if (d.quad) backend.DrawQuad(t, d.corners, d.uvMin, d.uvMax, d.color);
            else backend.DrawTriangles(t, d.vertices.data(), static_cast<int>(d.vertices.size()), d.indices.data(), static_cast<int>(d.indices.size()));
        }
        backend.EndFrame();
    };
    // The first replay is untimed, so one-off set-up in the backend is not charged to the loop.
    replay();
    for (auto _ : aState) replay();
    Report(aState, recorder, recorder.draws.size(), NotUpright(recorder));
}
BENCHMARK(BM_SoftwareRenderBackendReplay)->Unit(benchmark::kMillisecond)->Iterations(40);

// Building the frame's draw list alone (the walk over the scene), for the same screen.
static void BM_RenderListBusiestBattle(benchmark::State& aState)
{
    BusiestScreen screen;
    // Declared outside the loop, so the same vector is handed to each build and its storage can be
    // reused.
    std::vector<DrawItem> items;
    // Read once: no game frame runs inside the loop, so the view holds for all the builds.
    const CameraView view = Camera::MainView();
    for (auto _ : aState) RenderList::Build(screen.battle.scene(), view, WIDTH, HEIGHT, items);
    aState.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_RenderListBusiestBattle)->Unit(benchmark::kMillisecond)->Iterations(40);
