// The shipped game left alone on a fresh save, as `forgebound --frames N` runs it headless: the first fight
// plays itself out, coins fly to the counter and the idle income ticks. Each iteration is one frame; every
// heap allocation is counted, malloc's included.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "core/GameApp.h"
#include "platform/Context.h"
#include "platform/EngineObject.h"
#include "platform/tween/Tweens.h"

namespace {
namespace fs = std::filesystem;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int HOUR = 60 * 60 * 60;

struct IdleGame {
    fs::path dir;
    std::unique_ptr<GameApp> app;

    IdleGame()
    {
        Context::Reset();
        dir = fs::temp_directory_path() / ("fb-bench-idle-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        AppOptions o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.contentDir = FB_SOURCE_DIR "/content";
        o.seed = 1;
        app = std::make_unique<GameApp>(o);
        if (!app->Boot()) throw std::runtime_error(app->error());
    }
    ~IdleGame()
    {
        app.reset();
        Context::Reset();
        fs::remove_all(dir);
    }
    void Run(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i) app->Frame(FRAME);
    }
};
} // namespace

// Steady idle frames, a game minute in: the fight is on, coins fly. The enemies that walk up are new objects
// each time; the frames that make no object are counted on their own.
static void BM_IdleFrame(benchmark::State& aState)
{
    IdleGame game;
    game.Run(60 * 60);
    const std::size_t before = AllocationCount();
    double tweens = 0;
    std::size_t quietFrames = 0;
    std::size_t quietAllocations = 0;
    for (auto _ : aState) {
        const std::size_t objects = HandleTable::LiveCount();
        const std::size_t allocations = AllocationCount();
        game.app->Frame(FRAME);
        if (HandleTable::LiveCount() <= objects) {
            ++quietFrames;
            quietAllocations += AllocationCount() - allocations;
        }
        tweens += Tweens::TotalActiveTweens();
    }
    const double frames = static_cast<double>(aState.iterations());
    aState.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / frames;
    aState.counters["allocs_per_frame_making_nothing"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    aState.counters["frames_making_objects"] = (frames - static_cast<double>(quietFrames)) / frames;
    aState.counters["tweens"] = tweens / frames;
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// One game hour from the boot, as the headless game runs it; the allocations are counted after the first
// game minute (start-up and the first fight's spawns make what they need).
static void BM_IdleHour(benchmark::State& aState)
{
    std::size_t allocations = 0;
    for (auto _ : aState) {
        aState.PauseTiming();
        auto game = std::make_unique<IdleGame>();
        aState.ResumeTiming();
        game->Run(60 * 60);
        const std::size_t before = AllocationCount();
        game->Run(HOUR - 60 * 60);
        allocations += AllocationCount() - before;
        aState.PauseTiming();
        game.reset();
        aState.ResumeTiming();
    }
    aState.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / (static_cast<double>(aState.iterations()) * (HOUR - 60 * 60));
}
BENCHMARK(BM_IdleHour)->Iterations(1)->Unit(benchmark::kMillisecond);
