// Frame costs of the engine core: event raises, a frame of many components, many routines.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "platform/Context.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace {
// A handler with next to no work of its own, so the time measured is that of the raise.
struct Counter {
    int n = 0;
    void On(int aValue) { n += aValue; }
};

struct Hub {
    OwnedEvent<Hub, int> changed;
    void CallEventChanged(int aValue) { changed.Invoke(aValue); }
};

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Host : Component {
    // Suspends once and then ends, so a started routine needs one resume to finish.
    Routine Short()
    {
        co_yield nullptr;
    }
};
} // namespace

static void BM_EventRaise(benchmark::State& aState)
{
    Hub hub;
    // Sized up front and never grown: Connect is given the address of each element, and a
    // reallocation would leave those addresses dangling.
    std::vector<Counter> counters(static_cast<std::size_t>(aState.range(0)));
    // Holds the subscriptions until the loop is over. Connecting them comes before the count is
    // taken, so only the raises are charged.
    std::vector<Subscription> subs;
    for (auto& c : counters) subs.push_back(hub.changed.Connect(&c, &Counter::On));
    const std::size_t before = AllocationCount();
    for (auto _ : aState) hub.CallEventChanged(1);
    aState.counters["allocs_per_raise"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(aState.iterations());
    benchmark::DoNotOptimize(counters.front().n);
    // An item is one handler call, not one raise: with 100 counters, each iteration adds 100
    // items.
    aState.SetItemsProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10)->Arg(100);

static void BM_FrameOf10000Components(benchmark::State& aState)
{
    Context::Reset();
    {
        // The inner scope ends the scene before the second Context::Reset. The first one clears
        // what an earlier benchmark left.
        Scene scene;
        for (int i = 0; i < 100; ++i) {
            auto& o = SceneObject::Create("o");
            for (int j = 0; j < 100; ++j) o.AddComponent<Ticker>();
        }
        scene.Step(1.0f / 60);  // starts
        for (auto _ : aState) scene.Step(1.0f / 60);
        aState.SetItemsProcessed(aState.iterations() * 10000);
    }
    Context::Reset();
}
BENCHMARK(BM_FrameOf10000Components);

static void BM_Start10000RoutinesAndFinishThem(benchmark::State& aState)
{
    Context::Reset();
    {
        Scene scene;
        auto& host = SceneObject::Create("host").AddComponent<Host>();
        for (auto _ : aState) {
            // Starting the routines is inside the timed loop, so the figure covers a routine's
            // whole life: creation, start, one resume and its end.
            for (int i = 0; i < 10000; ++i) host.StartRoutine(host.Short());
            scene.Step(1.0f / 60);  // each resumes once and ends
        }
        aState.SetItemsProcessed(aState.iterations() * 10000);
    }
    Context::Reset();
}
BENCHMARK(BM_Start10000RoutinesAndFinishThem);


// The same 100 objects of 100 components as the frame benchmark, plus a frame hook, with heap
// allocations counted as well as time.
static void BM_AllocationsPerSteadyFrame(benchmark::State& aState)
{
    Context::Reset();
    {
        Scene scene;
        for (int i = 0; i < 100; ++i) {
            auto& o = SceneObject::Create("o");
            for (int j = 0; j < 100; ++j) o.AddComponent<Ticker>();
        }
        scene.AddFrameHook(FramePhase::AfterUpdate, [&scene] { benchmark::DoNotOptimize(&scene); });
        // Three warm-up frames run before the count, so start-up and first-use allocations stay
        // out of the steady figure.
        for (int i = 0; i < 3; ++i) scene.Step(1.0f / 60);
        const std::size_t before = AllocationCount();
        for (auto _ : aState) scene.Step(1.0f / 60);
        aState.counters["allocs_per_frame"] =
            static_cast<double>(AllocationCount() - before) / static_cast<double>(aState.iterations());
    }
    Context::Reset();
}
BENCHMARK(BM_AllocationsPerSteadyFrame);
