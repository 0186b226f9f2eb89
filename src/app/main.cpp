// The forgebound program: the command line, then the window front end or the headless runner.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "core/AppOptions.h"
#include "core/GameApp.h"

namespace {
volatile std::sig_atomic_t gStopRequested = 0;
void OnStopSignal(int) { gStopRequested = 1; }
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptionsResult parsed = ParseAppOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "forgebound: %s\nTry 'forgebound --help'.\n", parsed.error.c_str());
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.showHelp) {
        std::fputs(AppUsage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("forgebound %s\n", FB_VERSION);
        return 0;
    }

    // SIGTERM and SIGINT end the game in order (through the pause that saves), not mid-frame.
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);

    AppOptions run = options;
    if (!run.headless) {
        std::fputs("forgebound: the window front end is not part of this build yet; running headless.\n", stderr);
        run.headless = true;
        if (run.frames < 0) run.frames = 600;
    }
    GameApp app(run);
    if (!app.Boot()) {
        std::fprintf(stderr, "forgebound: %s\n", app.error().c_str());
        return 1;
    }
    for (int i = 0; (run.frames < 0 || i < run.frames) && !gStopRequested && !app.scene().HasQuit(); ++i)
        app.Frame(1.0f / 60.0f);
    app.Shutdown();
    return 0;
}
