/*
 * Opens the game's window and renderer, ties them to the engine's graphics, and feeds window
 * events into the input queue. Construction has two stages: the SdlOnly constructor makes the SDL
 * objects and keeps any failure as text, then Attach() logs that failure or creates the backend
 * and registers it. UpdateGameArea() keeps two versions of the letterboxed area, window units for
 * input and pixels for drawing. Without a renderer the object still exists, and presenting does
 * nothing.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace {
// For start-up measurements: a byte on the pipe named by FB_PRESENT_FD once the first frame is on screen.
void ReportFirstPresent()
{
    const char* fd = std::getenv("FB_PRESENT_FD");
    if (!fd) return;
    char* end = nullptr;
    const long n = std::strtol(fd, &end, 10);
    // The whole text must be a number in range: "7" passes, while an empty text, "7x" and "-1" are
    // refused.
    if (end == fd || *end != '\0' || n < 0 || n > 65535) return;
    // Only ever a pipe: a number that names some other open file (the save) is not written to.
    struct stat st {};
    if (::fstat(static_cast<int>(n), &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    const char byte = 1;
    // Closed once the byte is written, so the descriptor serves for a single report.
    if (::write(static_cast<int>(n), &byte, 1) == 1) ::close(static_cast<int>(n));
}

class WindowBackend final : public SdlRenderBackend {
public:
    using SdlRenderBackend::SdlRenderBackend;

    int presentedFrames() const { return _presented; }
    void EndFrame() override
    {
        SdlRenderBackend::EndFrame();
        // Comes after the base call, which has presented the frame by then. The counter lets only
        // the first frame report.
        if (_presented++ == 0) ReportFirstPresent();
    }

protected:
    bool presents() const override { return true; }

private:
    int _presented = 0;
};
} // namespace

SdlWindow::SdlWindow() : SdlWindow(Options{}) {}

SdlWindow::SdlWindow(const Options& aOptions) : SdlWindow(aOptions, SdlOnly{}) { Attach(); }

SdlWindow::SdlWindow(const Options& aOptions, SdlOnly)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _failure = std::string("Cannot start SDL video: ") + SDL_GetError();
        return;
    }
    // Remembered so that the destructor quits the video subsystem only if this object started it.
    _sdlStarted = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (aOptions.hidden) flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(aOptions.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, aOptions.width,
                               aOptions.height, flags);
    if (!_window) {
        _failure = std::string("Cannot open a window: ") + SDL_GetError();
        return;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (aOptions.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, -1, rendererFlags);
    // When no accelerated renderer can be made, software is tried; _failure is set only if both
    // fail.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) _failure = std::string("Cannot create a renderer: ") + SDL_GetError();
}

void SdlWindow::Attach()
{
    // Runs once: a second call neither logs the failure again nor replaces the backend.
    if (_attached) return;
    _attached = true;
    if (!_renderer) {
        Log::Error(_failure);
        return;
    }
    _backend = std::make_unique<WindowBackend>(_renderer);
    UpdateGameArea();
    SdlGraphics::EnsureRasterizers();
    Graphics::SetBackend(_backend.get());
}

SdlWindow::~SdlWindow()
{
    // Graphics is released only if it still points at this backend; another window may have
    // registered its own since.
    if (_backend && Graphics::backend() == _backend.get()) Graphics::SetBackend(nullptr);
    // The backend destroys its textures, which needs the renderer alive, so it goes first. The
    // renderer goes before its window for the same reason.
    _backend.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::UpdateGameArea()
{
    if (!_backend) return;
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    SDL_GetRendererOutputSize(_renderer, &pixelW, &pixelH);
    // With no usable size, as a minimised window may report, the last area is kept.
    if (windowW <= 0 || windowH <= 0 || pixelW <= 0 || pixelH <= 0) return;
    // The largest 9:16 area that fits, centred.
    const float aspect = Screen::REFERENCE_WIDTH / Screen::REFERENCE_HEIGHT;
    auto fit = [aspect](float aW, float aH, float& aX, float& aY, float& aOutW, float& aOutH) {
        // Full width is tried first. In a 1000 by 960 window that would need a height of about
        // 1778, so the height decides: 540 by 960, at x = 230.
        aOutW = aW;
        aOutH = aW / aspect;
        if (aOutH > aH) {
            aOutH = aH;
            aOutW = aH * aspect;
        }
        aX = (aW - aOutW) * 0.5f;
        aY = (aH - aOutH) * 0.5f;
    };
    // Fitted twice because on a high-DPI display mouse events use window units while the renderer
    // works in pixels.
    fit(static_cast<float>(windowW), static_cast<float>(windowH), _area.x, _area.y, _area.width, _area.height);
    float px = 0, py = 0, pw = 0, ph = 0;
    fit(static_cast<float>(pixelW), static_cast<float>(pixelH), px, py, pw, ph);
    const PixelRect pixels{static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)),
                           static_cast<int>(std::lround(pw)), static_cast<int>(std::lround(ph))};
    _backend->SetGameArea(pixels);
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 96.0f;
    // The display's DPI is scaled by pixels per window unit: 96 with twice as many pixels becomes
    // 192.
    Screen::SetSize(pixels.width, pixels.height, ddpi * static_cast<float>(pixelW) / static_cast<float>(windowW));
}

void SdlWindow::PumpEvents()
{
    if (!_window) return;
    SDL_Event e;
    std::vector<InputEvent> out;
    while (SDL_PollEvent(&e)) {
        // The area is updated before the event is translated, so pointer events later in the same
        // poll already use the new one.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateGameArea();
        SdlInput::Translate(e, _area, out);
    }
    for (const auto& ev : out) InputQueue::Push(ev);
}

// The cast holds because Attach() creates _backend as a WindowBackend.
int SdlWindow::presentedFrames() const { return _backend ? static_cast<const WindowBackend&>(*_backend).presentedFrames() : 0; }

void SdlWindow::Hide()
{
    if (!_window) return;
    SDL_HideWindow(_window);
    // Handled now, not at the next poll: nothing polls after this.
    SDL_PumpEvents();
}

void SdlWindow::Present(const Scene& aScene)
{
    if (!_backend) return;
    // Takes Graphics back if another backend was set in the meantime, so the scene is drawn into
    // this window.
    if (Graphics::backend() != _backend.get()) Graphics::SetBackend(_backend.get());
    Graphics::RenderFrame(aScene);
}
