#pragma once
// Sets up drawing for SDL front ends: the SVG rasteriser and the DejaVu font, and a software backend for
// headless runs that want pixels.
#include <string>

class Scene;
class SoftwareRenderBackend;

class SdlGraphics {
public:
    // Installs the SDL rasteriser and font unless some are installed already.
    static void EnsureRasterizers();
    // A software backend of this size, owned by the graphics state, with the rasterisers.
    static SoftwareRenderBackend& InstallSoftware(int aWidth, int aHeight);
};

class Screenshot {
public:
    // Renders the scene once with the software renderer at this size and writes a PNG; false on failure.
    static bool Capture(const Scene& aScene, const std::string& aPath, int aWidth = 1080, int aHeight = 1920);
    // As a window of that size shows it: the 9:16 game area fitted inside, the rest black.
    static bool CaptureLetterboxed(const Scene& aScene, const std::string& aPath, int aWindowWidth, int aWindowHeight);
};
