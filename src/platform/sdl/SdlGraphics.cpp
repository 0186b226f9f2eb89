#include "platform/sdl/SdlGraphics.h"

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
    if (dynamic_cast<ApproximateFont*>(&Graphics::fonts())) {
        auto font = std::make_unique<SdlFontRasterizer>();
        if (font->ok()) Graphics::SetFontRasterizer(std::move(font));
    }
}

SoftwareRenderBackend& SdlGraphics::InstallSoftware(int aWidth, int aHeight)
{
    EnsureRasterizers();
    auto backend = std::make_unique<SoftwareRenderBackend>(aWidth, aHeight);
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
        SceneRenderer renderer(backend);
        renderer.Render(aScene);
    }
    if (!backend.SavePng(aPath)) {
        Log::Error("Cannot write the screenshot " + aPath);
        return false;
    }
    return true;
}
