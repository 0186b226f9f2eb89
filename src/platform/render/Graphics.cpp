/*
 * Every call works on one GraphicsState fetched from the Context. A scene renderer exists exactly
 * while a backend is installed: SetBackend drops the old one and builds a new one on the new
 * backend. The rasterisers can change under a living renderer, so their setters first make it let
 * go of what it does with the old one.
 */
#include "platform/render/Graphics.h"

#include "platform/Context.h"
#include "platform/render/IFontRasterizer.h"
#include "platform/render/IImageRasterizer.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/SceneRenderer.h"

namespace {
struct GraphicsState {
    std::unique_ptr<IImageRasterizer> images;
    std::unique_ptr<IFontRasterizer> font;
    ApproximateFont approximate;
    std::uint64_t fontGeneration = 1;
    std::unique_ptr<IRenderBackend> ownedBackend;
    IRenderBackend* backend = nullptr;
    // Last, so it goes first: its textures are freed through the backend.
    std::unique_ptr<SceneRenderer> renderer;
};
GraphicsState& GetGraphicsState() { return Context::Get<GraphicsState>(); }
} // namespace

void Graphics::SetBackend(IRenderBackend* aBackend)
{
    auto& s = GetGraphicsState();
    // Installing the current backend again keeps the renderer and its cached textures.
    if (s.backend == aBackend) return;
    s.renderer.reset();
    // Only after the renderer is gone, since its destructor frees textures through the backend. A
    // backend just adopted equals aBackend here and is kept.
    if (s.ownedBackend && s.ownedBackend.get() != aBackend) s.ownedBackend.reset();
    s.backend = aBackend;
    if (aBackend) s.renderer = std::make_unique<SceneRenderer>(*aBackend);
}

void Graphics::AdoptBackend(std::unique_ptr<IRenderBackend> aBackend)
{
    IRenderBackend* raw = aBackend.get();
    // Without this, the assignment below would destroy an owned backend the renderer still refers
    // to.
    SetBackend(nullptr);
    GetGraphicsState().ownedBackend = std::move(aBackend);
    SetBackend(raw);
}

IRenderBackend* Graphics::backend() { return GetGraphicsState().backend; }
SceneRenderer* Graphics::renderer() { return GetGraphicsState().renderer.get(); }

void Graphics::SetImageRasterizer(std::unique_ptr<IImageRasterizer> aRasterizer)
{
    auto& s = GetGraphicsState();
    // Nothing may still be working with the old one.
    if (s.renderer) s.renderer->FinishBackgroundWork();
    // Textures already made stay valid; only new sizes use the new rasteriser.
    s.images = std::move(aRasterizer);
}

IImageRasterizer* Graphics::imageRasterizer() { return GetGraphicsState().images.get(); }

void Graphics::SetFontRasterizer(std::unique_ptr<IFontRasterizer> aFont)
{
    auto& s = GetGraphicsState();
    // Cached runs are keyed by size, weight and text but not by font, so old glyphs would still be
    // found.
    if (s.renderer) s.renderer->ClearTextCache();
    s.font = std::move(aFont);
    ++s.fontGeneration;
}

IFontRasterizer& Graphics::fonts()
{
    auto& s = GetGraphicsState();
    return s.font ? *s.font : s.approximate;
}

std::uint64_t Graphics::fontGeneration() { return GetGraphicsState().fontGeneration; }

void Graphics::RenderFrame(const Scene& aScene)
{
    if (SceneRenderer* r = GetGraphicsState().renderer.get()) r->Render(aScene);
}
