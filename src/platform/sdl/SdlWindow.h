#pragma once
// The desktop front end's window: portrait 540 x 960 by default, resizable and HiDPI-aware, with the 9:16
// game area letterboxed inside it. It keeps Screen up to date, installs its renderer as the graphics backend
// (and the SDL rasteriser and font when none are installed), turns SDL events into InputQueue events and
// presents frames.
#include <memory>
#include <string>

#include "platform/sdl/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;
class Scene;
class SdlRenderBackend;

class SdlWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Forgebound";
        bool vsync = true;
        bool hidden = false;
    };

    SdlWindow();
    explicit SdlWindow(const Options& aOptions);
    // Only SDL's window and renderer: no engine state is touched and nothing is logged, so the game may boot
    // on another thread meanwhile. Attach (on this thread, once nothing else runs) does the rest.
    struct SdlOnly {};
    SdlWindow(const Options& aOptions, SdlOnly);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Installs the backend and the rasterisers and sets Screen; logs why the window did not open, if so.
    void Attach();
    bool IsOpen() const { return _renderer != nullptr; }
    // Moves pending SDL events into the InputQueue; follows size changes.
    void PumpEvents();
    // Draws a frame of the scene and shows it.
    void Present(const Scene& aScene);
    // Frames shown so far.
    int presentedFrames() const;
    // Takes the window off the screen at once (quitting: the save and teardown that follow need no window).
    void Hide();

    const GameArea& gameArea() const { return _area; }
    SdlRenderBackend* backend() const { return _backend.get(); }

private:
    void UpdateGameArea();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> _backend;
    GameArea _area;
    bool _sdlStarted = false;
    bool _attached = false;
    std::string _failure;
};
