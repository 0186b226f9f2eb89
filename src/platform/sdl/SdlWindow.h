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
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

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
};
