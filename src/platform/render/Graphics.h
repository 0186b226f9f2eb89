#pragma once
// The class-wide drawing setup the front end installs: the render backend of the frame (with the scene
// renderer and its caches), the SVG rasteriser and the font. Without a backend nothing is drawn; without a
// font, text is measured with ApproximateFont.
#include <cstdint>
#include <memory>

class IRenderBackend;
class IImageRasterizer;
class IFontRasterizer;
class SceneRenderer;
class Scene;

class Graphics {
public:
    // Not owned: the owner calls SetBackend(nullptr) before the backend goes away. Replacing the backend
    // drops the renderer's textures (made through the old one) first.
    static void SetBackend(IRenderBackend* aBackend);
    // Owned by the graphics state from now on.
    static void AdoptBackend(std::unique_ptr<IRenderBackend> aBackend);
    static IRenderBackend* backend();
    static SceneRenderer* renderer();

    static void SetImageRasterizer(std::unique_ptr<IImageRasterizer> aRasterizer);
    static IImageRasterizer* imageRasterizer();
    static void SetFontRasterizer(std::unique_ptr<IFontRasterizer> aFont);
    static IFontRasterizer& fonts();
    // Changes whenever the font does, so cached text layouts know to redo themselves.
    static std::uint64_t fontGeneration();

    // One frame of the scene through the installed backend (nothing without one).
    static void RenderFrame(const Scene& aScene);
};
