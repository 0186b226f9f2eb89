// The forgebound program: the command line, then the window front end or the headless runner.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/AppOptions.h"
#include "core/GameApp.h"
#include "platform/BuildInfo.h"
#include "platform/Context.h"
#include "platform/FramePacer.h"
#include "platform/Time.h"
#include "platform/render/Graphics.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlWindow.h"

namespace {
volatile std::sig_atomic_t gStopRequested = 0;
void OnStopSignal(int) { gStopRequested = 1; }

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunWindowed(GameApp& aApp, SdlWindow& window, const AppOptions& aOptions)
{
    // No warm-up frame: the renderer rasterises whatever a frame lacks in one batch before drawing it, so the
    // first frame shown is the first frame drawn.
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Held to the game's target frame rate. With vsync at that rate the pacer has nothing left to wait;
    // without vsync (or with a driver that claims it and does not wait) it keeps the loop off a full core.
    FramePacer pacer;
    for (int frame = 0; !gStopRequested && !aApp.QuitRequested() && (aOptions.frames < 0 || frame < aOptions.frames);
         ++frame) {
        window.PumpEvents();
        const auto now = Clock::now();
        // Real elapsed time, clamped so a stall (a dragged window, a breakpoint) is not one giant step.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > 0.1f) dt = 0.1f;
        aApp.Frame(dt);
        window.Present(aApp.scene());
        pacer.Wait(Time::targetFrameRate());
    }
    Graphics::SetBackend(nullptr);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptionsResult parsed = ParseAppOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "forgebound: %s\nTry 'forgebound --help'.\n", parsed.error.c_str());
        return 2;
    }
    AppOptions options = parsed.options;
    if (options.showHelp) {
        std::fputs(AppUsage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("forgebound %s\n", BuildInfo::Version());
        return 0;
    }

    // SIGTERM and SIGINT end the game in order (through the pause that saves), not mid-frame.
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);

    if (!options.headless && !HasDisplay()) {
        std::fputs("forgebound: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless. "
                   "Use --frames N to choose how long.\n",
                   stderr);
        options.headless = true;
        if (options.frames < 0) options.frames = 600;
    }
    GameApp app(options);
    // The window and the sound device come before the scene: its sound manager picks its backend when created.
    // SDL opens the window while the save and the content load beside it (they read nothing of it).
    std::unique_ptr<SdlWindow> window;
    bool contentTried = false, contentLoaded = false;
    if (!options.headless) {
        SdlWindow::Options wo;
        wo.width = options.windowWidth;
        wo.height = options.windowHeight;
        // Text and images load on a thread of their own, ready for the scene's first measured label.
        std::thread content;
        if (!app.ContentReadsScreen()) {
            contentTried = true;
            content = std::thread([&app, &contentLoaded] { contentLoaded = app.BootContent(); });
        }
        window = std::make_unique<SdlWindow>(wo, SdlWindow::SdlOnly{});
        if (content.joinable()) content.join();
        SdlLibraries::StartLoading();
        window->Attach();
        if (!window->IsOpen()) {
            std::fputs("forgebound: the window could not be opened; running headless.\n", stderr);
            window.reset();
            options.headless = true;
            if (options.frames < 0) options.frames = 600;
            app.ContinueHeadless(options.frames);
        } else {
            // The sound device opens beside the scene's building; the first call that needs it waits for it.
            SdlAudioBackend::InstallOpening();
            SdlAudioBackend::StartOpening();
            SdlBrowser::Install();
        }
    }
    if (!(contentTried ? contentLoaded && app.BootScene() : app.Boot())) {
        std::fprintf(stderr, "forgebound: %s\n", app.error().c_str());
        return app.bootFailureStatus();
    }
    int status = 0;
    // A replay runs as long as its record unless --frames says otherwise.
    const int frames = app.options().frames;
    if (options.headless) {
        for (int i = 0; (frames < 0 || i < frames) && !gStopRequested && !app.QuitRequested(); ++i)
            app.Frame(1.0f / 60.0f);
    } else {
        RunWindowed(app, *window, app.options());
        // The player asked to quit: the window goes now, the save and the teardown follow unseen.
        window->Hide();
    }
    if (const std::string parting = app.ReplayParting(); !parting.empty()) {
        std::fprintf(stderr, "forgebound: %s\n", parting.c_str());
        status = 3;
    }
    if (!options.screenshot.empty()) {
        // With --window the shot is what that window shows (letterboxed); otherwise the full reference size.
        const bool ok = options.windowGiven
                            ? Screenshot::CaptureLetterboxed(app.scene(), options.screenshot, options.windowWidth,
                                                             options.windowHeight)
                            : Screenshot::Capture(app.scene(), options.screenshot);
        if (!ok) {
            std::fprintf(stderr, "forgebound: could not write the screenshot %s\n", options.screenshot.c_str());
            if (status == 0) status = 1;
        }
    }
    app.Shutdown();
    window.reset();
    SdlAudioBackend::LeaveOpenForExit();
    // Templates and registries go now, newest first, while the engine's handle table still exists.
    Context::Reset();
    return status;
}
