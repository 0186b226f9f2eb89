// A bot session on a fresh save, headless, in game seconds per wall-clock second: the cost of an hour of play
// as the balance tool and the autoplay tests pay it. Each iteration boots the shipped game anew.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/GameApp.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace {
void PlayFor(benchmark::State& aState, int aGameMinutes)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("fb-bench-autoplay-" + std::to_string(::getpid()));
    for (auto _ : aState) {
        aState.PauseTiming();
        std::filesystem::remove_all(dir);
        Context::Reset();
        AppOptions o;
        o.headless = true;
        o.autoplay = true;
        o.seed = 1;
        o.dataDir = (dir / "data").string();
        GameApp app(o);
        if (!app.Boot()) {
            aState.SkipWithError(app.error().c_str());
            break;
        }
        Log::SetConsoleLevel(LogLevel::Error);
        aState.ResumeTiming();
        for (int i = 0; i < aGameMinutes * 3600; ++i) app.Frame(1.0f / 60.0f);
        aState.PauseTiming();
        app.Shutdown();
        aState.ResumeTiming();
    }
    Context::Reset();
    std::filesystem::remove_all(dir);
    aState.counters["game_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(aGameMinutes) * 60.0 * static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
}
} // namespace

static void BM_AutoplayOneGameHour(benchmark::State& aState) { PlayFor(aState, 60); }
BENCHMARK(BM_AutoplayOneGameHour)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
