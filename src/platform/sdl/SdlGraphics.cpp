/*
 * Puts the SDL rasterizers in place and renders scenes in software, either into a backend that
 * Graphics keeps or into a temporary one for a screenshot. Each entry point calls
 * EnsureRasterizers first, so a scene can be drawn without earlier setup. Screenshots use their
 * own backend and leave the current one installed.
 */
#include "platform/sdl/SdlGraphics.h"

#include <cstring>

#include "platform/sdl/SdlSurfaces.h"

#include <memory>

#include "platform/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlImageRasterizer.h"
#include "platform/sdl/SoftwareRenderBackend.h"

void SdlGraphics::EnsureRasterizers()
{
    if (!Graphics::imageRasterizer()) Graphics::SetImageRasterizer(std::make_unique<SdlImageRasterizer>());
    // Without SDL_ttf or the fonts it measures and draws as the approximate font does.
    if (dynamic_cast<ApproximateFont*>(&Graphics::fonts())) Graphics::SetFontRasterizer(std::make_unique<SdlFontRasterizer>());
}

SoftwareRenderBackend& SdlGraphics::InstallSoftware(int aWidth, int aHeight)
{
    EnsureRasterizers();
    auto backend = std::make_unique<SoftwareRenderBackend>(aWidth, aHeight);
    // Taken before the move; the object itself stays where it is, so the reference holds for as
    // long as Graphics keeps the backend.
    SoftwareRenderBackend& ref = *backend;
    Graphics::AdoptBackend(std::move(backend));
    return ref;
}

bool Screenshot::Capture(const Scene& aScene, const std::string& aPath, int aWidth, int aHeight)
{
    SdlGraphics::EnsureRasterizers();
    SoftwareRenderBackend backend(aWidth, aHeight);
    if (!backend.ok()) {
        Log::Error("Cannot make a surface for a screenshot");
        return false;
    }
    {
        // The scope ends the renderer before the pixels are saved.
        SceneRenderer renderer(backend);
        renderer.Render(aScene);
    }
    if (!backend.SavePng(aPath)) {
        Log::Error("Cannot write the screenshot " + aPath);
        return false;
    }
    return true;
}

bool Screenshot::CaptureLetterboxed(const Scene& aScene, const std::string& aPath, int aWindowWidth, int aWindowHeight)
{
    SdlGraphics::EnsureRasterizers();
    // The same fit the window makes: the largest 9:16 area that fits, centred.
    int areaW = aWindowWidth, areaH = aWindowWidth * 16 / 9;
    // A 1920x1080 window would need a height of 3413, so the height becomes 1080 and the width
    // 607.
    if (areaH > aWindowHeight) {
        areaH = aWindowHeight;
        areaW = aWindowHeight * 9 / 16;
    }
    if (areaW <= 0 || areaH <= 0) return false;
    SoftwareRenderBackend backend(areaW, areaH);
    if (!backend.ok()) {
        Log::Error("Cannot make a surface for a screenshot");
        return false;
    }
    {
        SceneRenderer renderer(backend);
        renderer.Render(aScene);
    }
    Bitmap area;
    if (!backend.ReadPixels(area)) return false;
    Bitmap frame;
    frame.Resize(aWindowWidth, aWindowHeight);
    // Every fourth byte is alpha; setting it makes the bars opaque.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    // For that window the area starts at x = 656, with the odd pixel left on the right.
    const int ox = (aWindowWidth - areaW) / 2, oy = (aWindowHeight - areaH) / 2;
    // Rows are copied one at a time because the frame can be wider than the area.
    for (int y = 0; y < areaH; ++y)
        std::memcpy(frame.At(ox, oy + y), area.At(0, y), static_cast<std::size_t>(areaW) * 4u);
    if (!SdlSurfaces::SavePng(aPath, frame)) {
        Log::Error("Cannot write the screenshot " + aPath);
        return false;
    }
    return true;
}
