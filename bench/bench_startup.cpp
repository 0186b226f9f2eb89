// Cold start to the first presented frame: the game against a bare SDL program that opens the same window
// and presents one frame. Both run as fresh processes on SDL's dummy video driver; the ratio is the figure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
int RunProcess(const std::string& aPath, const std::vector<std::string>& aArgs)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(aPath.c_str()));
        for (const auto& a : aArgs) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("DISPLAY", ":bench", 1);  // the game opens its window only where it believes there is a display
        execv(aPath.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kBinDir = FB_BENCH_BIN_DIR;
} // namespace

static void BM_ColdStartBareSdlWindow(benchmark::State& aState)
{
    for (auto _ : aState)
        if (RunProcess(kBinDir + "/bare_sdl_window", {}) != 0) aState.SkipWithError("the bare SDL program failed");
}
BENCHMARK(BM_ColdStartBareSdlWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ColdStartGameFirstFrame(benchmark::State& aState)
{
    const std::string data = (std::filesystem::temp_directory_path() / "fb-bench-start").string();
    for (auto _ : aState)
        if (RunProcess(kBinDir + "/forgebound", {"--frames", "1", "--data-dir", data}) != 0)
            aState.SkipWithError("the game failed to start");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ColdStartGameFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
