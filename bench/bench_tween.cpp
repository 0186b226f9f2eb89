// Frame cost of the tween engine under load, and proof that running and recycled tweens allocate nothing.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "platform/Context.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/DOVirtual.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

// 10,000 endless tweens of every common kind over 2,500 objects.
void StartLoad(std::vector<Transform*>& aObjects)
{
    // Each pass starts four tweens on one object, so 2,500 passes give the 10,000. The caller's
    // vector gets raw pointers to transforms it does not own, usable only while the scene's
    // objects live.
    for (int i = 0; i < 2500; ++i) {
        Transform& t = SceneObject::Create("o").transform();
        aObjects.push_back(&t);
        // Seven durations from 0.5 to 1.1 seconds keep the loops from all turning in the same
        // frame: object 9 gets 9 % 7 = 2, so 0.7 seconds.
        const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
        DOLocalMove(t, {1, 2, 0}, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        DOScale(t, 1.2f, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        DOLocalRotate(t, {0, 0, 360}, d).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
        DOBlendableLocalMoveBy(t, {0, 0.5f, 0}, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBounce);
    }
}
} // namespace

static void BM_Frame10000RunningTweens(benchmark::State& aState)
{
    Context::Reset();
    {
        // The inner block ends the scene's life before the second Context::Reset, so the scene is
        // not torn down after the state around it has been reset.
        Scene scene;
        std::vector<Transform*> objects;
        StartLoad(objects);
        // The first step after the tweens are made runs untimed, which keeps their start-up work
        // out of the frame cost.
        scene.Step(1.0f / 60);
        for (auto _ : aState) scene.Step(1.0f / 60);
        // Must match StartLoad's 2,500 objects times four tweens, or the items-per-second figure
        // is wrong.
        aState.SetItemsProcessed(aState.iterations() * 10000);
        benchmark::DoNotOptimize(objects.front()->localPosition());
    }
    Context::Reset();
}
BENCHMARK(BM_Frame10000RunningTweens)->Unit(benchmark::kMicrosecond);

static void BM_AllocationsPerFrameWith10000Tweens(benchmark::State& aState)
{
    Context::Reset();
    {
        Scene scene;
        std::vector<Transform*> objects;
        StartLoad(objects);
        for (int i = 0; i < 3; ++i) scene.Step(1.0f / 60);
        // The counter covers the whole program, so it is read right beside the loop, after three
        // steps have absorbed the first allocations.
        const std::size_t before = AllocationCount();
        for (auto _ : aState) scene.Step(1.0f / 60);
        // The right side of the assignment is evaluated first, so the counter is read before the
        // map entry is made and that entry's own allocation is not counted.
        aState.counters["allocs_per_frame"] =
            static_cast<double>(AllocationCount() - before) / static_cast<double>(aState.iterations());
        aState.counters["tweens"] = Tweens::TotalActiveTweens();
    }
    Context::Reset();
}
BENCHMARK(BM_AllocationsPerFrameWith10000Tweens);

// 1,000 short tweens made, run and recycled every frame: once the pool is warm, no allocation either.
static void BM_Churn1000TweensPerFrame(benchmark::State& aState)
{
    Context::Reset();
    {
        Scene scene;
        Transform& t = SceneObject::Create("o").transform();
        auto frame = [&] {
            // At 0.01 seconds each tween is shorter than the 1/60 second (about 0.0167) step that
            // follows, so it finishes within that step and the next frame can reuse it.
            for (int i = 0; i < 1000; ++i) DOLocalMoveX(t, static_cast<float>(i), 0.01f).SetEase(Ease::OutQuad);
            scene.Step(1.0f / 60);
        };
        for (int i = 0; i < 3; ++i) frame();
        const std::size_t before = AllocationCount();
        for (auto _ : aState) frame();
        aState.counters["allocs_per_frame"] =
            static_cast<double>(AllocationCount() - before) / static_cast<double>(aState.iterations());
        aState.counters["pooled"] = Tweens::PooledTweens();
        aState.SetItemsProcessed(aState.iterations() * 1000);
    }
    Context::Reset();
}
BENCHMARK(BM_Churn1000TweensPerFrame)->Unit(benchmark::kMicrosecond);

static void BM_FrameOf1000Sequences(benchmark::State& aState)
{
    Context::Reset();
    {
        Scene scene;
        for (int i = 0; i < 1000; ++i) {
            Transform& t = SceneObject::Create("o").transform();
            // The scale joins the first move at 0 and ends at 0.25 seconds; the second move runs
            // from 0.5 to 1, so one pass lasts a second.
            Tweens::CreateSequence()
                .Append(DOLocalMoveX(t, 5, 0.5f))
                .Join(DOScale(t, 1.5f, 0.25f))
                .Append(DOLocalMoveY(t, 5, 0.5f))
                .SetLoops(-1, LoopType::Yoyo);
        }
        scene.Step(1.0f / 60);
        const std::size_t before = AllocationCount();
        for (auto _ : aState) scene.Step(1.0f / 60);
        aState.counters["allocs_per_frame"] =
            static_cast<double>(AllocationCount() - before) / static_cast<double>(aState.iterations());
        // Counts sequences, not the three tweens inside each.
        aState.SetItemsProcessed(aState.iterations() * 1000);
    }
    Context::Reset();
}
BENCHMARK(BM_FrameOf1000Sequences)->Unit(benchmark::kMicrosecond);
