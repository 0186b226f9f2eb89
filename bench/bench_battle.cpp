// A crowded battle in the real game (see support/CrowdedBattle.h): each iteration is one frame of game
// logic with null back ends, and every heap allocation is counted, malloc's included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "support/CrowdedBattle.h"

namespace {
using crowded_battle::BULLETS;
using crowded_battle::COINS;
using crowded_battle::MEASURED_FRAMES;

void RunCrowdedFrames(benchmark::State& aState, int aEnemies)
{
    CrowdedBattle battle(aEnemies);
    const std::size_t before = AllocationCount();
    for (auto _ : aState) battle.Frame();
    const std::size_t allocations = AllocationCount() - before;

    const double frames = static_cast<double>(aState.iterations());
    aState.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    aState.counters["allocs_firing_paying"] = static_cast<double>(battle.RefillAllocations()) / frames;
    aState.counters["shots_per_frame"] = static_cast<double>(battle.ShotsFired()) / frames;
    aState.counters["bursts_per_frame"] = static_cast<double>(battle.BurstsPaid()) / frames;
    // What the last frame left in the air, counted in the scene.
    aState.counters["enemies"] = battle.LivingEnemies();
    const int bullets = battle.BulletsInFlight();
    const int coins = battle.CoinsInFlight();
    aState.counters["bullets"] = bullets;
    aState.counters["coins"] = coins;
    aState.counters["board_items"] = CrowdedBattle::BoardItems();
    if (battle.LivingEnemies() != battle.EnemiesMade()) aState.SkipWithError("an enemy of the crowd fell or never came into view");
    // A frame lands a few dozen bullets and a burst's coins at most before the next refill.
    if (bullets < BULLETS * 9 / 10 || coins < COINS * 9 / 10) aState.SkipWithError("the bullets or coins in the air ran down");
}

// With repetitions: the spread, not only the middle (wall figures on a shared machine are noisy).
double Smallest(const std::vector<double>& aValues) { return *std::min_element(aValues.begin(), aValues.end()); }
double Largest(const std::vector<double>& aValues) { return *std::max_element(aValues.begin(), aValues.end()); }
} // namespace

static void BM_CrowdedBattleFrame(benchmark::State& aState) { RunCrowdedFrames(aState, 200); }
BENCHMARK(BM_CrowdedBattleFrame)
    ->Iterations(MEASURED_FRAMES)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Smallest)
    ->ComputeStatistics("max", Largest);

static void BM_CrowdedBattleFrameByEnemies(benchmark::State& aState) { RunCrowdedFrames(aState, static_cast<int>(aState.range(0))); }
BENCHMARK(BM_CrowdedBattleFrameByEnemies)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(MEASURED_FRAMES)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Smallest)
    ->ComputeStatistics("max", Largest);
