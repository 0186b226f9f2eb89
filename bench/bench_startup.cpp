// Cold start: the game against a bare SDL program that opens the same window and presents one frame. Both run
// as fresh processes on SDL's dummy video driver, started and timed the same way. Two figures each: to the
// first presented frame (the program writes a byte to the pipe named by FB_PRESENT_FD right after its first
// present, which both programs honour) and to the process's exit (teardown included). The ratios are the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
struct Timing {
    bool ok = false;
    double toPresent = 0;  // seconds; 0 when the program never reported a present
    double toExit = 0;
};

Timing RunProcess(const std::string& aPath, const std::vector<std::string>& aArgs)
{
    using Clock = std::chrono::steady_clock;
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0) return {};
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(aPath.c_str()));
        for (const auto& a : aArgs) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("DISPLAY", ":bench", 1);  // the game opens its window only where it believes there is a display
        setenv("FB_PRESENT_FD", std::to_string(fds[1]).c_str(), 1);
        execv(aPath.c_str(), argv.data());
        _exit(127);
    }
    ::close(fds[1]);
    Timing t;
    char byte = 0;
    // A byte when the first frame is out; end of file (no byte) when the program exits without one.
    if (pid > 0 && ::read(fds[0], &byte, 1) == 1) t.toPresent = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    t.toExit = std::chrono::duration<double>(Clock::now() - start).count();
    t.ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && t.toPresent > 0;
    return t;
}

const std::string kBinDir = FB_BENCH_BIN_DIR;

// Timed to the first present; the mean time to exit rides along as a counter.
void Measure(benchmark::State& aState, const std::string& aPath, const std::vector<std::string>& aArgs)
{
    double exits = 0;
    for (auto _ : aState) {
        const Timing t = RunProcess(aPath, aArgs);
        if (!t.ok) {
            aState.SkipWithError("the program failed or never presented a frame");
            return;
        }
        aState.SetIterationTime(t.toPresent);
        exits += t.toExit;
    }
    aState.counters["to_exit_ms"] = benchmark::Counter(exits * 1000.0, benchmark::Counter::kAvgIterations);
}

// The machine is shared: with --benchmark_repetitions=N the spread is shown beside the median.
void WithSpread(benchmark::internal::Benchmark* aBenchmark)
{
    aBenchmark->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    aBenchmark->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

std::vector<std::string> GameArgs(const std::string& aData) { return {"--frames", "1", "--data-dir", aData}; }
std::string GameData() { return (std::filesystem::temp_directory_path() / "fb-bench-start").string(); }
} // namespace

static void BM_FirstPresentBareSdlWindow(benchmark::State& aState) { Measure(aState, kBinDir + "/bare_sdl_window", {}); }
BENCHMARK(BM_FirstPresentBareSdlWindow)->Apply(WithSpread)->Unit(benchmark::kMillisecond)->UseManualTime();

static void BM_FirstPresentGame(benchmark::State& aState)
{
    const std::string data = GameData();
    Measure(aState, kBinDir + "/forgebound", GameArgs(data));
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_FirstPresentGame)->Apply(WithSpread)->Unit(benchmark::kMillisecond)->UseManualTime();

// The whole run, start to exit, wall clock.
static void BM_ColdStartBareSdlWindow(benchmark::State& aState)
{
    for (auto _ : aState)
        if (!RunProcess(kBinDir + "/bare_sdl_window", {}).ok) aState.SkipWithError("the bare SDL program failed");
}
BENCHMARK(BM_ColdStartBareSdlWindow)->Apply(WithSpread)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ColdStartGameFirstFrame(benchmark::State& aState)
{
    const std::string data = GameData();
    for (auto _ : aState)
        if (!RunProcess(kBinDir + "/forgebound", GameArgs(data)).ok) aState.SkipWithError("the game failed to start");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ColdStartGameFirstFrame)->Apply(WithSpread)->Unit(benchmark::kMillisecond)->UseRealTime();
