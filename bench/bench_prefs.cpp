// Cost of hashed saves on a real SQLite file: each Save flushes (one commit each), while Set defers to
// one flush at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/PrefsHelper.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

// Shared by both benchmarks, so their items per second compare directly.
constexpr int CALLS = 1000;

// Gives each benchmark an empty save in a directory of its own. mkdtemp replaces the X's of the
// pattern in place, so it needs a writable string.
class TempSave {
public:
    TempSave()
    {
        std::string pattern = "/tmp/fb-bench-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) _dir = made;
        Context::Reset();
        Prefs::OpenDefault(_dir);
    }
    ~TempSave()
    {
        // The store is shut down before its directory is removed. The error_code form of
        // remove_all keeps a failed clean-up from throwing out of the destructor.
        Prefs::Shutdown();
        Context::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

private:
    std::string _dir;
};

std::vector<std::string> Keys()
{
    std::vector<std::string> keys;
    // The running index keeps the keys distinct although the cell part repeats: i = 70 gives
    // cell_6_level_70.
    for (int i = 0; i < CALLS; ++i) keys.push_back("cell_" + std::to_string(i % 64) + "_level_" + std::to_string(i));
    return keys;
}

void BM_SaveWithFlushEach(benchmark::State& aState)
{
    TempSave save;
    const auto keys = Keys();
    int round = 0;
    for (auto _ : aState) {
        // Shifts the values from one round to the next, so no key is saved with the value it
        // already has: key 5 gets 6 in round one and 7 in round two.
        ++round;
        for (int i = 0; i < CALLS; ++i) PrefsHelper::Save(keys[static_cast<std::size_t>(i)], i + round);
    }
    aState.SetItemsProcessed(aState.iterations() * CALLS);
}
BENCHMARK(BM_SaveWithFlushEach)->Unit(benchmark::kMillisecond);

void BM_SetThenOneFlush(benchmark::State& aState)
{
    TempSave save;
    const auto keys = Keys();
    int round = 0;
    for (auto _ : aState) {
        ++round;
        for (int i = 0; i < CALLS; ++i) PrefsHelper::Set(keys[static_cast<std::size_t>(i)], i + round);
        // The single flush is part of the timed work, so the deferred writes are paid for here
        // too.
        PrefsHelper::Save();
    }
    aState.SetItemsProcessed(aState.iterations() * CALLS);
}
BENCHMARK(BM_SetThenOneFlush)->Unit(benchmark::kMillisecond);

} // namespace
